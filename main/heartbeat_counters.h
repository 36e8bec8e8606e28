#pragma once

// The tick counters of the launcher's one-second timer: each check runs on a tick that finds
// its counter at 0, and every tick moves each counter on within its period.
namespace qor {

class HeartbeatCounters {
 public:
  // Seconds between two runs of a check (BbsCheckSec, MailCheckSec, MsgCheckSec); 0 turns
  // the check off.
  struct Periods {
    int board = 360;
    int mail = 20;
    int message = 1;
  };
  // Ticks between two alarm checks while alarms are pending.
  static constexpr int kAlarmPeriod = 10;

  HeartbeatCounters() = default;
  explicit HeartbeatCounters(Periods periods) : periods_(periods) {}
  // New periods (after the settings sheet) count from the counters as they stand.
  void SetPeriods(Periods periods) { periods_ = periods; }
  const Periods& GetPeriods() const { return periods_; }

  // What runs on this tick. The board check first runs after a whole board period, the
  // mail and message checks on the first tick; a check whose period is 0 never runs, not
  // even on the first tick.
  bool BoardDue() const { return Due(board_, periods_.board); }
  bool MailDue() const { return Due(mail_, periods_.mail); }
  bool MessageDue() const { return Due(message_, periods_.message); }
  bool AlarmDue(bool alarmsPending) const { return alarmsPending && alarm_ == 0; }

  // An alarm fired: the counter leaves 0 before its box opens, so that the ticks that run
  // while the box is open do not fire it again.
  void AlarmFired() { alarm_ = 1; }

  // The end of a tick, with whether alarms are pending after it.
  void Advance(bool alarmsPending);

 private:
  static bool Due(int counter, int period) { return period != 0 && counter == 0; }
  static int Next(int counter, int period) { return period == 0 ? 1 : (counter + 1) % period; }

  Periods periods_;
  int board_ = 1;
  int mail_ = 0;
  int message_ = 0;
  int alarm_ = 0;
};

}  // namespace qor
