/*
 * Reads the received list as one block, picks out the telephone memos by their kind byte and keeps
 * offsets into the shared block. Load also sets the folder that BodyPath builds on, so it comes
 * first.
 */
#include "boards/whereabouts/received_tel_memo_list.h"

#include <cstdio>

#include "framework/network_file.h"
#include "framework/record_file.h"
#include "messaging/common/item_store.h"

namespace qor {

bool ReceivedTelMemoList::Load(const std::string& userFolder) {
  // Cleared before the folder is checked, so a false return leaves no memos of an earlier user.
  memos_.RemoveAll();
  userFolder_ = userFolder;
  if (userFolder.empty()) return false;
  const std::string path = NetworkFilePath(userFolder, NetworkFile::kReceivedList);
  std::string bytes;
  if (ReadRecordBytes(path, ListRecord::kSize, kMostNumberedRecords,
                      RecordLengthRule::kMessageInline, &bytes) < 0) {
    return true;
  }
  // Newest first; only the memos become objects, and only once they are shown.
  const auto stored = ListRecord::Stored(std::move(bytes));
  const std::string_view all(stored->bytes);
  // Steps back a record at a time: three records give the offsets 2, 1 and 0 times kSize. Testing
  // before subtracting keeps the unsigned offset from wrapping below zero, and an empty list never
  // enters the loop.
  for (size_t offset = all.size(); offset >= ListRecord::kSize;) {
    offset -= ListRecord::kSize;
    if (ListRecord::StoredKind(all.substr(offset, ListRecord::kSize)) ==
        ToByte(ItemKind::kTelephoneMemo)) {
      memos_.AddStored(stored, static_cast<int64_t>(offset));
    }
  }
  return true;
}

std::string ReceivedTelMemoList::BodyPath(int index) const {
  return ItemFilePath(userFolder_, ItemFile::kReceivedBody, memos_.GetAt(index).numberB);
}

std::string ReceivedTelMemoList::FromText(const ListRecord& memo) { return memo.peerName + "様"; }

std::string ReceivedTelMemoList::TitleText(const ListRecord& memo) { return memo.title + "様から電話です"; }

std::string ReceivedTelMemoList::ReadTimeText(const ListRecord& memo) {
  if (memo.state == ToByte(ItemState::kUnread)) return {};
  const ListTime& t = memo.secondTime;
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

}  // namespace qor
