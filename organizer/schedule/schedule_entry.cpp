#include "organizer/schedule/schedule_entry.h"

#include <optional>

#include "framework/body_text.h"
#include "framework/line_ends.h"
#include "framework/listed_numbers.h"
#include "organizer/calendar/calendar_date.h"
#include "organizer/schedule/schedule_stamp.h"
#include "organizer/schedule/schedule_store.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr char kScheduleGone[] = "この予定はすでに削除されています";
constexpr char kNotSaved[] = "\n予定は保存されていません";
constexpr char kDetailNotSaved[] = "\n詳細内容は保存されていません";
// The detail text is stored shifted (kind 2 of the body readers).
constexpr int kDetailKind = 2;

void Tell(const std::string& text) {
  ShowAppMessage(text, MessageButtons::kOk, MessageIcon::kWarning);
}

// The stamp counts months from 0 and the form from 1, so a stamp month of 0 becomes 1, January.
ScheduleForm::Moment MomentOf(std::time_t time) {
  const ScheduleStamp stamp = ScheduleStamp::FromTime(time);
  return {stamp.year, stamp.month + 1, stamp.day, stamp.hour, stamp.minute};
}

// The proposed day; today when the command line gave no valid date of the form's years.
CalendarDate ProposedDay(const ConnectDate& date) {
  CalendarDate day(date.year, date.month, date.day);
  // Today() replaces the date as a whole; no part of an unusable one is kept.
  if (!day.IsValid() || day.year < ScheduleForm::kFirstYear) day.Today();
  return day;
}

}  // namespace

// Refusal for lack of a folder comes before any member is changed. The form and the record are
// then reset to the proposed day, and only editing goes on to read files.
ScheduleEntry::OpenResult ScheduleEntry::Open(const ConnectArgs& args, const UserRecord& own) {
  // Without a user folder there is nowhere to save, and nothing may be written relative to
  // the current folder.
  if (args.userFolder.empty()) return OpenResult::kRefused;
  folder_ = ScheduleFolder(args.userFolder);
  own_ = own;
  editing_ = args.editFlag != 0;

  const CalendarDate day = ProposedDay(args.date);
  const ScheduleForm::Moment midnight{day.year, day.month, day.day, 0, 0};
  form_ = ScheduleForm();
  form_.SetRow(ScheduleForm::Row::kStart, midnight);
  form_.SetRow(ScheduleForm::Row::kEnd, midnight);
  record_ = ScheduleRecord();
  // A stored stamp that is not set leaves these: the form then shows the proposed day.
  record_.start = record_.end = day.ToTime();
  if (!editing_) return OpenResult::kReady;

  // A negative result is a list whose message was already shown, 0 a number that is not in the
  // list, which is told here. Anything else means that record_ is filled.
  const int read = ReadScheduleRecord(&record_, FilePath(kScheduleListName), args.scheduleNumber);
  if (read < 0) return OpenResult::kRefused;
  if (read == 0) {
    Tell(kScheduleGone);
    return OpenResult::kGone;
  }
  form_.title = record_.title;
  form_.SetRow(ScheduleForm::Row::kStart, MomentOf(record_.start));
  form_.SetRow(ScheduleForm::Row::kEnd, MomentOf(record_.end));
  form_.alarm = record_.alarm == ScheduleRecord::kAlarmOn;
  form_.leadTime = std::to_string(record_.leadTime);
  form_.personal = record_.kind == ScheduleRecord::kKindPersonal;
  // The text file is named after the number in the record. Its content reaches the form as plain
  // text.
  form_.detail = ReadBodyText(FilePath(ScheduleTextName(record_.number)), kDetailKind).text;
  return OpenResult::kReady;
}

// record_ takes nothing from the form until every check has passed, so an invalid input leaves it
// as it was. The number is not set here: an edited record keeps the one it was read with, a new
// one gets its own in SaveNewSchedule.
ScheduleEntry::SaveOutcome ScheduleEntry::Save() {
  const auto checked = form_.Check();
  if (const auto* failure = std::get_if<ScheduleForm::Failure>(&checked)) {
    Tell(failure->message);
    return {SaveResult::kInvalid, failure->controlId};
  }
  const auto& values = std::get<ScheduleForm::Checked>(checked);
  record_.SetStart(values.start.year, values.start.month, values.start.day, values.start.hour,
                   values.start.minute);
  record_.SetEnd(values.end.year, values.end.month, values.end.day, values.end.hour,
                 values.end.minute);
  record_.title = values.title;
  // The user who saves becomes the writer, also when an existing schedule is edited.
  record_.writerNumber = own_.userNumber;
  record_.writerName = own_.GetName();
  record_.alarm = values.alarm ? ScheduleRecord::kAlarmOn : ScheduleRecord::kAlarmOff;
  record_.leadTime = static_cast<int16_t>(values.leadTime);
  record_.kind = values.personal ? ScheduleRecord::kKindPersonal : ScheduleRecord::kKindCommon;
  return editing_ ? SaveEditedSchedule() : SaveNewSchedule();
}

ScheduleEntry::SaveOutcome ScheduleEntry::SaveNewSchedule() {
  const std::string counterPath = FilePath(kScheduleCounterName);
  SerialNumberFile counter(kScheduleCounterForm);
  // A number still listed or whose text is still there (a counter that wrapped or was reset)
  // would show, replace or delete another schedule.
  ListedNumbers listed(FilePath(kScheduleListName),
                       {ScheduleRecord::kSize, ScheduleRecord::kMostRecords,
                        ScheduleRecord::kNumberOffset, true});
  record_.number = counter.NextFreeCounterValue(counterPath, [&](int32_t number) {
    return listed.Contains(number) || FileExists(FilePath(ScheduleTextName(number)));
  });
  record_.recordOffset = 0;
  if (record_.number == 0) {
    Tell(counterPath + " から番号を取得できません" + kNotSaved);
    return {SaveResult::kFailed};
  }
  // The text first, so that a listed schedule always has it.
  const std::string textPath = FilePath(ScheduleTextName(record_.number));
  if (!SaveDetailText(false)) {
    Tell(textPath + " に書き込めません" + kNotSaved);
    return {SaveResult::kFailed};
  }
  const std::string listPath = FilePath(kScheduleListName);
  const int appended = AppendScheduleRecord(record_, listPath);
  if (appended != 1) {
    if (!form_.detail.empty()) DeleteSharedFile(textPath);
    // -1: the list's length message has been shown.
    if (appended == 0) Tell(listPath + " に書き込めません" + kNotSaved);
    return {SaveResult::kFailed};
  }
  return {SaveResult::kSaved};
}

ScheduleEntry::SaveOutcome ScheduleEntry::SaveEditedSchedule() {
  const std::string listPath = FilePath(kScheduleListName);
  bool notFound = false;
  // The record goes first here: if the schedule was deleted meanwhile, the save ends without
  // leaving a text file for it.
  const int rewritten = RewriteScheduleRecord(record_, listPath, &notFound);
  if (rewritten != 1) {
    if (notFound) {
      Tell(kScheduleGone);
      return {SaveResult::kGone};
    }
    // -1: the list's length message has been shown.
    if (rewritten == 0) Tell(listPath + " に書き込めません" + kNotSaved);
    return {SaveResult::kFailed};
  }
  if (!SaveDetailText(true)) {
    const std::string textPath = FilePath(ScheduleTextName(record_.number));
    // The list already holds the new values at this point, so the message speaks of the detail
    // text alone. The window stays open and saving again repeats both steps.
    Tell(textPath + (form_.detail.empty() ? " を削除できません" : " に書き込めません") +
         kDetailNotSaved);
    return {SaveResult::kFailed};
  }
  return {SaveResult::kSaved};
}

bool ScheduleEntry::SaveDetailText(bool mayDelete) {
  if (!form_.detail.empty()) {
    // The form keeps "\n" line ends, the file CR LF: "a\nb" is written as "a\r\nb".
    return WriteScheduleText(folder_, record_.number, ToCrLf(form_.detail));
  }
  if (!mayDelete) return true;
  // An emptied text: the earlier one would be shown again at the next edit.
  int error = kErrorNone;
  // A file that does not exist is as good as deleted: a schedule that never had a detail text is
  // saved without an error.
  return DeleteSharedFile(FilePath(ScheduleTextName(record_.number)), &error) ||
         error == kErrorFileNotFound;
}

std::string ScheduleEntry::FilePath(const std::string& name) const {
  return JoinPath(folder_, name);
}

}  // namespace qor
