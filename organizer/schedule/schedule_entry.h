#pragma once

#include <cstdint>
#include <string>

#include "framework/connect_args.h"
#include "framework/user_record.h"
#include "organizer/schedule/schedule_form.h"
#include "organizer/schedule/schedule_record.h"

namespace qor {

// What the schedule entry does with a schedule: the form of a new one on a proposed day or
// of one read for editing, and its save. Messages go through the platform's message boxes;
// the window shows the form, moves the focus where a save says, and after a save posts
// WM_RELOAD_SCHEDULES to CallerWindow and MainWindow and closes.
class ScheduleEntry {
 public:
  enum class OpenResult {
    kReady,    // the form holds the schedule
    kGone,     // the schedule to edit is no longer in the list (the user was told): close
    kRefused,  // no user folder, or a list of bad length (its message was shown): close
  };

  enum class SaveResult {
    kSaved,    // everything written: post the reload and close
    kInvalid,  // a value failed its check (told): focus that control, stay open
    kFailed,   // something could not be written (told): stay open
    kGone,     // the schedule was deleted meanwhile (told), nothing written: close
  };

  struct SaveOutcome {
    SaveResult result = SaveResult::kFailed;
    int focusControl = 0;  // with kInvalid
  };

  // Sets the form up from the command line: both rows at 00:00 of ScheduleDate (of today
  // when that is no valid date), alarm off, lead time 0, 個人; with EditFlag the schedule
  // ScheduleNumber and its detail text. own is the user who saves.
  OpenResult Open(const ConnectArgs& args, const UserRecord& own);

  ScheduleForm& Form() { return form_; }
  const ScheduleForm& Form() const { return form_; }

  // Checks the form and writes the schedule: a new one takes a number from schnum.qor and
  // writes its detail text before its record; an edited one is rewritten in place, then its
  // detail text written, or deleted when the text was emptied.
  SaveOutcome Save();

  const std::string& Folder() const { return folder_; }
  bool Editing() const { return editing_; }
  const ScheduleRecord& Record() const { return record_; }

 private:
  SaveOutcome SaveNewSchedule();
  SaveOutcome SaveEditedSchedule();
  // Writes, or for an empty text deletes, the detail text of the record's number.
  bool SaveDetailText(bool mayDelete);
  std::string FilePath(const std::string& name) const;

  std::string folder_;
  ScheduleRecord record_;
  ScheduleForm form_;
  UserRecord own_;
  bool editing_ = false;
};

}  // namespace qor
