/*
 * Moves each counter one tick on within its period: with period 20, 19 becomes 0.
 */
#include "main/heartbeat_counters.h"

namespace qor {

void HeartbeatCounters::Advance(bool alarmsPending) {
  mail_ = Next(mail_, periods_.mail);
  message_ = Next(message_, periods_.message);
  board_ = Next(board_, periods_.board);
  // With no alarm pending the counter waits at 1, nine steps from 0.
  alarm_ = alarmsPending ? (alarm_ + 1) % kAlarmPeriod : 1;
}

}  // namespace qor
