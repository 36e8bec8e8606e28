/*
 * Appends, rewrites and looks up fixed-size records in the schedule list, and writes detail texts
 * to files of their own. The list operations start with OpenScheduleList, whose checked length
 * then serves as the append position or the bound of the search. The two writers keep the list
 * open exclusively from that check to their write, so the length and the offset found stay true in
 * between.
 */
#include "organizer/schedule/schedule_store.h"

#include <cstdio>

#include "framework/record_file.h"
#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "platform/clock.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

// kModeNoTruncate keeps the records of an existing list, since kModeCreate alone would start it
// empty.
constexpr unsigned kAppendFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;
constexpr unsigned kUpdateFlags = kModeReadWrite | kShareExclusive;
constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

enum class ListOpen { kOpen, kNotOpened, kBadLength };

// Opens the list (without creating folders) and refuses it when its length is not a whole
// number of records or longer than schnum.qor's numbers can fill; the refusal shows the
// message and closes the file.
ListOpen OpenScheduleList(SharedFile& file, const std::string& path, unsigned flags,
                          int64_t* length) {
  if (!OpenWithRetryNoFolder(file, path, flags)) return ListOpen::kNotOpened;
  *length = file.Length();
  if (*length < 0) return ListOpen::kNotOpened;
  if (!IsWholeRecordList(*length, ScheduleRecord::kSize, ScheduleRecord::kMostRecords)) {
    // Closed before the message, so that the list is not held while the user reads it.
    file.Close();
    ShowAppMessage(RecordFormatMessage(path, RecordLengthRule::kMessageInline),
                   MessageButtons::kOk, MessageIcon::kWarning);
    return ListOpen::kBadLength;
  }
  return ListOpen::kOpen;
}

// Only for an open that failed: kOpen would give 0 as well.
int ResultOf(ListOpen open) { return open == ListOpen::kBadLength ? -1 : 0; }

// Tries the record at hint first, then searches from the start; a negative result means no match.
// Offsets go stale because a deletion compacts the list: a record at 1536 moves to 1024 once an
// earlier one is gone.
int64_t FindNumber(SharedFile& file, int64_t length, int64_t hint, int32_t number,
                   std::string* record) {
  return FindRecord(
      file, length, ScheduleRecord::kSize, hint,
      [number](std::string_view stored) { return ScheduleRecord::StoredNumber(stored) == number; },
      record);
}

}  // namespace

std::string ScheduleFolder(const std::string& userFolder) { return JoinPath(userFolder, "sch"); }

std::string ScheduleTextName(int32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "s%07d.txt", number);
  return name;
}

int AppendScheduleRecord(const ScheduleRecord& record, const std::string& path) {
  const std::optional<std::string> bytes =
      record.PackNew(StoredTime::LocalTime(Clock::Now()));
  // Packed before the open, so a text without a CP932 form does not even create the list.
  if (!bytes) return 0;
  SharedFile file;
  int64_t length = 0;
  const ListOpen open = OpenScheduleList(file, path, kAppendFlags, &length);
  if (open != ListOpen::kOpen) return ResultOf(open);
  if (!file.SeekTo(length)) return 0;
  if (!file.Write(*bytes)) {
    // No partial record may stay behind to spoil the list's length.
    file.SetLength(length);
    return 0;
  }
  return 1;
}

int RewriteScheduleRecord(const ScheduleRecord& record, const std::string& path,
                          bool* notFound) {
  if (notFound) *notFound = false;
  SharedFile file;
  int64_t length = 0;
  const ListOpen open = OpenScheduleList(file, path, kUpdateFlags, &length);
  if (open != ListOpen::kOpen) return ResultOf(open);
  std::string stored;
  const int64_t offset = FindNumber(file, length, record.recordOffset, record.number, &stored);
  if (offset < 0) {
    if (notFound) *notFound = true;
    return 0;
  }
  // stored holds the whole record as read, so bytes that an edit does not set are written back
  // unchanged.
  if (!record.WriteEditedFields(stored)) return 0;
  return file.SeekTo(offset) && file.Write(stored) ? 1 : 0;
}

int ReadScheduleRecord(ScheduleRecord* record, const std::string& path, int32_t number) {
  SharedFile file;
  int64_t length = 0;
  const ListOpen open = OpenScheduleList(file, path, kReadFlags, &length);
  if (open != ListOpen::kOpen) return ResultOf(open);
  std::string stored;
  const int64_t offset = FindNumber(file, length, -1, number, &stored);
  // record is still untouched here; it changes only when 1 is returned.
  if (offset < 0) return 0;
  file.Close();
  record->Load(stored, offset);
  return 1;
}

bool WriteScheduleText(const std::string& scheduleFolder, int32_t number,
                       const std::string& text) {
  // Encoded before the file is touched, so a failure leaves the earlier detail text in place.
  std::optional<std::string> bytes = Cp932Codec::Encode(text);
  if (!bytes) return false;
  ShiftedText::Shift(*bytes);
  return ReplaceFileWhole(JoinPath(scheduleFolder, ScheduleTextName(number)), *bytes);
}

}  // namespace qor
