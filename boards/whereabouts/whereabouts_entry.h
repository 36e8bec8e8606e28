#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "boards/whereabouts/destination_list_access.h"
#include "framework/connect_args.h"
#include "framework/whereabouts_record.h"
#include "messaging/common/window_poster.h"

namespace qor {

// The controls of the entry form a value comes from, in the order they are checked.
enum class EntryField {
  kNone,
  kDestination,
  kReturnNote,
  kReturnHour,
  kReturnMinute,
  kArrivalHour,
  kArrivalMinute,
  kLeavingHour,
  kLeavingMinute,
};

// The texts of the form's controls when OK is pressed.
struct EntryFormValues {
  std::string destination;
  std::string returnNote;
  // The six time labels: return hour and minute, arrival hour and minute, leaving hour and
  // minute.
  std::array<std::string, 6> times;
};

struct EntrySaveOutcome {
  bool saved = false;
  EntryField field = EntryField::kNone;  // the control of a refused value
  std::string message;                   // what the user is told when nothing was saved
};

// The whereabouts entry: one user's record for one day, the destination lists it offers,
// its checks and its save. The form only shows what this holds and hands back its values.
class WhereaboutsEntry {
 public:
  static constexpr size_t kDestinationBytes = 40;
  static constexpr size_t kReturnNoteBytes = 8;

  // Takes the target user and day from the command line, chooses the file, reads the record,
  // the names and the destination lists. False when the program must end: *message then
  // holds what to show ("" to end silently, for a line that left UserFolder unset).
  bool Open(const ConnectArgs& args, const DestinationListAccess& lists, std::string* message);

  // The record as the form starts from it: name, destination, return note and the times.
  const WhereaboutsRecord& Record() const { return record_; }
  // "%2d年 %2d月 %2d日 （曜） %2d時 %2d分": the later day at 0:00, else the moment of Open.
  const std::string& Heading() const { return heading_; }
  // The common list, then the target user's personal one, each in file order.
  const std::vector<std::string>& Destinations() const { return destinations_; }
  // The file the save writes.
  const std::string& Path() const { return record_.path; }
  bool IsLaterDay() const { return laterDay_; }

  // 行先登録 is offered for a text that is not empty and not one of the destinations
  // (ASCII case ignored).
  bool CanRegisterDestination(std::string_view text) const;
  // Puts text first in the target user's personal list and first among the destinations;
  // false (nothing changed) when the list could not be written.
  bool RegisterDestination(const std::string& text);

  // Checks the values, writes the record (state 0, the own name as writer, entry time now)
  // and tells MainWindow with WM_RELOAD_WHEREABOUTS. Nothing is written or posted when a
  // value is refused, and nothing is posted when the write failed.
  EntrySaveOutcome Save(const EntryFormValues& values, const WindowPoster& post);

 private:
  WhereaboutsRecord record_;
  std::string heading_;
  std::vector<std::string> destinations_;
  std::string personalListPath_;
  DestinationListAccess lists_;
  WindowHandle mainWindow_ = 0;
  bool laterDay_ = false;
};

}  // namespace qor
