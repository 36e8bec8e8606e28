#pragma once

#include <cstdint>
#include <string>

#include "framework/serial_number_file.h"
#include "organizer/schedule/schedule_record.h"

// The schedule files of a user: the list schlst.qor, the counter schnum.qor and the detail
// texts s%07d.txt, all in the folder sch of the user folder.
namespace qor {

inline constexpr char kScheduleListName[] = "schlst.qor";
inline constexpr char kScheduleCounterName[] = "schnum.qor";
inline constexpr char kScheduleCopyName[] = "SchLst.Sav";
// schnum.qor: the last schedule number handed out, 32-bit, 1 to kMostRecords.
inline constexpr SerialNumberFile::Form kScheduleCounterForm{4, ScheduleRecord::kMostRecords};

// userFolder + "/sch".
std::string ScheduleFolder(const std::string& userFolder);
// "s%07d.txt" of a schedule number.
std::string ScheduleTextName(int32_t number);

// Appends a new record created now: 1 written; 0 when the list could not be opened or
// written (nothing of the record stays) or a text has no CP932 form; -1 when the list's
// length is not a multiple of the record size ("<path>ファイルの形式が違います" was shown
// and nothing was written).
int AppendScheduleRecord(const ScheduleRecord& record, const std::string& path);

// Rewrites in place the fields an edit sets of the record with the object's number (at
// its offset, else the first such record from the start): 1 rewritten; 0 when the list
// could not be opened, holds no such record or a text has no CP932 form; -1 for a list of
// bad length (the message was shown). *notFound (when given) tells a list that was read
// and holds no such record (the schedule was deleted meanwhile) from the other zeros.
int RewriteScheduleRecord(const ScheduleRecord& record, const std::string& path,
                          bool* notFound = nullptr);

// Loads the first record with that number into the object: 1 found; 0 when none is or
// the list could not be opened; -1 for a list of bad length (the message was shown).
int ReadScheduleRecord(ScheduleRecord* record, const std::string& path, int32_t number);

// Writes the detail text of a schedule whole as ShiftedText (CP932, no terminating zero),
// replacing an earlier one. False when the text has no CP932 form or the file could not
// be written.
bool WriteScheduleText(const std::string& scheduleFolder, int32_t number,
                       const std::string& text);

}  // namespace qor
