#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/network_file.h"
#include "framework/record_array.h"
#include "framework/serial_number_file.h"
#include "organizer/memo/memo_record.h"

// The memo list memolst.qor and its counter memonum.qor, in the memo folder.
namespace qor {

inline constexpr const char* kMemoListName = NetworkFileName(NetworkFile::kMemoList).data();
inline constexpr char kMemoCounterName[] = "memonum.qor";
// The deletion's copy: a name of its own, never another list's SaveFile.Sav.
inline constexpr char kMemoCopyName[] = "memolst.sav";
// The memo list's length message: the text alone, without the path.
inline constexpr char kMemoListFormatMessage[] = "ファイルの形式が違います";

// The memos of one list file in file order.
class MemoList : public RecordArray<MemoRecord> {
 public:
  std::string folder;  // without its separator
  std::string path;
};

// True when files named by that memo number are present; such a number is not handed out.
using MemoNumberInUse = SerialNumberFile::NumberInUse;

// Loads the list at path (writers denied): 1 loaded, also with an empty list when the file
// cannot be opened; -1, the list empty, when its length is not a whole number of records
// or more than memonum.qor's 9999 numbers (refused unread; "ファイルの形式が違います" was
// shown).
int LoadMemoList(MemoList& list, const std::string& path);

// The next number of memonum.qor in the list's folder, 1..9999, skipping numbers listed in
// the list's file or whose files are present (one full cycle at most); 0 when none could be
// handed out.
int16_t NextMemoNumber(const MemoList& list, const MemoNumberInUse& filesPresent);

// Registers a memo: a new number, a record of type 2 with one revision registered now,
// appended to the list in memory and to memolst.qor. The number, or 0 when no number could
// be had or the record not be written (the list in memory then stays as it was).
int16_t NewMemoRecord(MemoList& list, const std::string& title,
                      const MemoNumberInUse& filesPresent);

// The second half of NewMemoRecord, for a number handed out already (whose files are
// written first): true when the record was appended.
bool ListNewMemoRecord(MemoList& list, const std::string& title, int16_t number);

// Writes the record at the end of memolst.qor (created when missing) and remembers its
// offset. False when the list could not be opened or written, or its length is not a whole
// number of records (the message was shown); nothing of the record then stays.
bool AppendMemoRecord(MemoList& list, int index);

// Rewrites type, revision count, update time and title of the record in place: at its
// remembered offset when the memo is stored there, else where it is found from the start
// (its offset is then remembered). False when the list could not be opened, is of bad
// length or no longer holds the memo.
bool RewriteMemoRecord(MemoList& list, int index);

// Deletes a memo as a compaction: the list is held exclusively while the kept records go to
// memolst.sav, which then replaces it in one rename; only after that are the memo's text and
// index files deleted. False, the list as it was, when it could not be held or copied, is of
// bad length, or no longer holds the memo. The list in memory is not changed: load it again.
bool DeleteMemo(const MemoList& list, int index);

}  // namespace qor
