#include "boards/whereabouts/received_tel_memo_list.h"

#include <cstdio>

#include "framework/network_file.h"
#include "framework/record_file.h"
#include "messaging/common/item_store.h"

namespace qor {

bool ReceivedTelMemoList::Load(const std::string& userFolder) {
  memos_.RemoveAll();
  userFolder_ = userFolder;
  if (userFolder.empty()) return false;
  const std::string path = NetworkFilePath(userFolder, NetworkFile::kReceivedList);
  ItemList all;
  if (ReadRecordFile(path, ListRecord::kSize, kMostNumberedRecords,
                     RecordLengthRule::kMessageInline,
                     [&](std::string_view bytes, int64_t offset) {
                       all.Add(ListRecord(bytes, offset));
                       return true;
                     }) < 0) {
    return true;
  }
  for (int i = all.GetSize() - 1; i >= 0; --i) {
    if (all.GetAt(i).kind == ToByte(ItemKind::kTelephoneMemo)) memos_.Add(all.GetAt(i));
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
