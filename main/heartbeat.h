#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/alarm_list.h"
#include "main/arrival_checks.h"
#include "main/broken_list_notices.h"
#include "main/heartbeat_counters.h"
#include "main/unread_post_check.h"

// One tick of the launcher's one-second timer: the board, mail, message and alarm checks,
// each at its period, in that order. What a tick found comes back to the view, which posts
// the commands, sets the marks and shows the boxes after the tick has returned.
namespace qor {

class Heartbeat {
 public:
  // PlayWave(switch key or nullptr, file key): false when the switch is off.
  using WavePlayer = std::function<bool(const char* switchKey, const char* fileKey)>;

  struct Settings {
    std::string netDir;
    int userNumber = 0;
    HeartbeatCounters::Periods periods;
    bool mailPopup = true;
  };

  struct Tick {
    std::vector<int> commands;             // menu commands to post to the main window
    bool mailArrived = false;              // the title and tray mail marks go on
    std::optional<std::string> alarmText;  // the alarm box's text
    std::vector<std::string> notices;      // broken lists' messages
  };

  Heartbeat(const Settings& settings, WavePlayer playWave);
  // The board check holds on to the notices beside it.
  Heartbeat(const Heartbeat&) = delete;
  Heartbeat& operator=(const Heartbeat&) = delete;

  Tick OnTimer();
  // The check periods and the popup after the settings sheet, counted from where they stand.
  void ApplySettings(const HeartbeatCounters::Periods& periods, bool mailPopup) {
    counters_.SetPeriods(periods);
    settings_.mailPopup = mailPopup;
  }
  // Loads the next alarms of the user's schlst.qor; the number pending.
  int ReloadAlarms();
  // Broken lists' messages queued outside a tick (an alarm reload).
  std::vector<std::string> TakeNotices() { return notices_.TakeNotices(); }

  int PendingAlarms() const { return pendingAlarms_; }
  const std::string& ScheduleListPath() const { return scheduleList_; }
  ArrivalChecks& Arrivals() { return arrivals_; }

 private:
  Settings settings_;
  WavePlayer playWave_;
  HeartbeatCounters counters_;
  ArrivalChecks arrivals_;
  BrokenListNotices notices_;
  UnreadPostCheck posts_;
  AlarmList alarms_;
  std::string scheduleList_;
  int pendingAlarms_ = 0;
};

}  // namespace qor
