#include "main/heartbeat.h"

#include "main/suite_commands.h"
#include "organizer/schedule/schedule_store.h"
#include "platform/paths.h"

namespace qor {

Heartbeat::Heartbeat(const Settings& settings, WavePlayer playWave)
    : settings_(settings),
      playWave_(std::move(playWave)),
      counters_(settings.periods),
      posts_(settings.netDir, UserFolderText(settings.userNumber), notices_) {
  const std::string folder = UserFolderPath(settings.netDir, settings.userNumber);
  arrivals_.SetUserFolder(folder);
  if (!folder.empty()) scheduleList_ = JoinPath(ScheduleFolder(folder), kScheduleListName);
}

int Heartbeat::ReloadAlarms() {
  // Without a user folder the path is empty, nothing is loaded and the count stays 0.
  pendingAlarms_ = scheduleList_.empty() ? 0 : alarms_.LoadNextAlarms(scheduleList_, notices_);
  return pendingAlarms_;
}

Heartbeat::Tick Heartbeat::OnTimer() {
  Tick tick;
  // The counter is asked first, so the posts are looked at only on a due tick.
  if (counters_.BoardDue() && posts_.CheckUnreadPosts()) {
    // The board has no sound of its own: the mail sound, whatever its switch says.
    playWave_(nullptr, "MailWaveFile");
    tick.commands.push_back(kIdBoard);
  }
  if (counters_.MailDue() && arrivals_.CheckNewMail()) {
    playWave_("MailWave", "MailWaveFile");
    if (settings_.mailPopup) tick.commands.push_back(kIdReceivedList);
    tick.mailArrived = true;
  }
  if (counters_.MessageDue() && arrivals_.CheckNewMessage()) {
    playWave_("MsgWave", "MsgWaveFile");
    tick.commands.push_back(kIdReadMessage);
  }
  if (counters_.AlarmDue(pendingAlarms_ > 0) && alarms_.IsAlarmDue()) {
    playWave_("AlarmWave", "AlarmWaveFile");
    counters_.AlarmFired();
    // The titles are joined before the reload replaces the list they come from.
    tick.alarmText = alarms_.JoinAlarmTitles();
    ReloadAlarms();  // drops the alarms that fired
  }
  // Uses the count after the reload, so the alarm counter rests when no alarm is left.
  counters_.Advance(pendingAlarms_ > 0);
  // Taken last, to include messages queued by this tick's board check and alarm reload.
  tick.notices = notices_.TakeNotices();
  return tick;
}

}  // namespace qor
