#include "organizer/memo/memo_list.h"

#include "framework/listed_numbers.h"
#include "framework/list_record.h"
#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "framework/serial_number_file.h"
#include "organizer/memo/memo_text_files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;
constexpr unsigned kAppendFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;
constexpr unsigned kHoldFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kCopyFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr int64_t kRecordSize = ListRecord::kSize;

// Whole records, no more than memonum.qor hands out numbers.
bool WholeRecords(int64_t length) {
  return IsWholeRecordList(length, ListRecord::kSize, kMostNumberedRecords);
}

void ShowFormatMessage() {
  ShowAppMessage(kMemoListFormatMessage, MessageButtons::kOk, MessageIcon::kWarning);
}

// Opens the list and refuses it, with the message, when its length is not a whole number
// of records. *length holds its length when it is open.
bool OpenMemoList(SharedFile& file, const std::string& path, unsigned flags, int64_t* length) {
  if (!OpenWithRetryNoFolder(file, path, flags)) return false;
  *length = file.Length();
  if (WholeRecords(*length)) return true;
  file.Close();
  if (*length >= 0) ShowFormatMessage();
  return false;
}

// Writes the kept records to the copy beside the list and checks its length. A copy left
// by a deletion that died is stale: whoever deletes holds the list first.
bool WriteCopy(const std::string& copyPath, const std::string& kept) {
  int error = kErrorNone;
  if (!DeleteSharedFile(copyPath, &error) && error != kErrorFileNotFound) return false;
  SharedFile copy;
  const bool written = OpenWithRetryNoFolder(copy, copyPath, kCopyFlags) && copy.Write(kept) &&
                       copy.Length() == static_cast<int64_t>(kept.size());
  copy.Close();
  if (!written) DeleteSharedFile(copyPath);
  return written;
}

}  // namespace

int LoadMemoList(MemoList& list, const std::string& path) {
  list.path = path;
  list.folder = FolderOf(path);
  list.RemoveAll();
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, path, kReadFlags)) return 1;
  const int64_t length = file.Length();
  if (!WholeRecords(length)) {
    file.Close();
    ShowFormatMessage();
    return -1;
  }
  std::string bytes;
  // A read that fails partway keeps the whole records read.
  file.ReadAll(&bytes);
  file.Close();
  list.AddAllStored(StoreRecords<MemoRecord>(std::move(bytes), kRecordSize));
  return 1;
}

int16_t NextMemoNumber(const MemoList& list, const MemoNumberInUse& filesPresent) {
  const std::string path = JoinPath(list.folder, kMemoCounterName);
  SerialNumberFile counter;
  ListedNumbers listed(list.path, {ListRecord::kSize, kMostNumberedRecords,
                                   MemoRecord::kNumberAOffset, false});
  return counter.NextFreeCounterValue(path, [&](int16_t number) {
    return listed.Contains(number) || (filesPresent && filesPresent(number));
  });
}

int16_t NewMemoRecord(MemoList& list, const std::string& title,
                      const MemoNumberInUse& filesPresent) {
  if (!MemoRecord().SetTitle(title)) return 0;
  const int16_t number = NextMemoNumber(list, filesPresent);
  return number != 0 && ListNewMemoRecord(list, title, number) ? number : 0;
}

bool ListNewMemoRecord(MemoList& list, const std::string& title, int16_t number) {
  MemoRecord record;
  record.registered = MemoRecord::Now();
  if (!record.SetTitle(title)) return false;
  record.number = number;
  list.Add(std::move(record));
  const int index = list.GetSize() - 1;
  if (AppendMemoRecord(list, index)) return true;
  list.RemoveAt(index);
  return false;
}

bool AppendMemoRecord(MemoList& list, int index) {
  MemoRecord& record = list.GetAt(index);
  const std::optional<std::string> bytes = record.Pack();
  if (!bytes) return false;
  SharedFile file;
  int64_t length = 0;
  if (!OpenMemoList(file, list.path, kAppendFlags, &length)) return false;
  if (!file.SeekTo(length)) return false;
  if (!file.Write(*bytes)) {
    // No partial record may stay behind to spoil the list's length.
    file.SetLength(length);
    return false;
  }
  record.recordOffset = length;
  return true;
}

bool RewriteMemoRecord(MemoList& list, int index) {
  MemoRecord& record = list.GetAt(index);
  SharedFile file;
  int64_t length = 0;
  if (!OpenMemoList(file, list.path, kHoldFlags, &length)) return false;
  std::string stored;
  const int64_t offset = FindRecord(
      file, length, ListRecord::kSize, record.recordOffset,
      [&record](std::string_view candidate) { return record.IsStoredIn(candidate); }, &stored);
  if (offset < 0 || !record.WriteUpdatedFields(stored)) return false;
  if (!file.SeekTo(offset) || !file.Write(stored)) return false;
  record.recordOffset = offset;
  return true;
}

bool DeleteMemo(const MemoList& list, int index) {
  const MemoRecord& record = list.GetAt(index);
  const std::string copyPath = JoinPath(list.folder, kMemoCopyName);
  {
    SharedFile held;
    int64_t length = 0;
    if (!OpenMemoList(held, list.path, kHoldFlags, &length)) return false;
    std::string bytes;
    if (!held.ReadAll(&bytes) || static_cast<int64_t>(bytes.size()) != length) return false;
    std::string kept;
    kept.reserve(bytes.size());
    bool found = false;
    for (size_t offset = 0; offset < bytes.size(); offset += kRecordSize) {
      const std::string_view stored = std::string_view(bytes).substr(offset, kRecordSize);
      if (record.IsStoredIn(stored)) {
        found = true;
      } else {
        kept.append(stored);
      }
    }
    if (!found || !WriteCopy(copyPath, kept)) return false;
    if (!ReplaceFileAtomically(copyPath, list.path)) {
      DeleteSharedFile(copyPath);
      return false;
    }
  }
  // A file that cannot be deleted now (a reader holds it) only keeps its number from being
  // handed out again: the memo is gone from the list either way.
  RemoveMemoFiles(list.folder, record.number);
  return true;
}

}  // namespace qor
