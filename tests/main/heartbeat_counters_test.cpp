#include "main/heartbeat_counters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qor::HeartbeatCounters;

struct Runs {
  std::vector<int> board, mail, message;
};

// The ticks (from 1) on which each check runs.
Runs Tick(HeartbeatCounters::Periods periods, int ticks) {
  HeartbeatCounters counters(periods);
  Runs runs;
  for (int tick = 1; tick <= ticks; ++tick) {
    if (counters.BoardDue()) runs.board.push_back(tick);
    if (counters.MailDue()) runs.mail.push_back(tick);
    if (counters.MessageDue()) runs.message.push_back(tick);
    counters.Advance(false);
  }
  return runs;
}

TEST(HeartbeatCountersTest, EachCheckRunsAtItsPeriodAndZeroTurnsItOff) {
  const Runs defaults = Tick({}, 760);
  EXPECT_EQ(defaults.board, (std::vector<int>{360, 720}));
  EXPECT_EQ(defaults.mail.size(), 38u);
  EXPECT_EQ(std::vector<int>(defaults.mail.begin(), defaults.mail.begin() + 3),
            (std::vector<int>{1, 21, 41}));
  EXPECT_EQ(defaults.message.size(), 760u);

  const Runs off = Tick({0, 0, 0}, 50);
  EXPECT_TRUE(off.board.empty());
  EXPECT_TRUE(off.mail.empty());
  EXPECT_TRUE(off.message.empty());

  // The board counter starts at 1: even a board period of 1 waits for the second tick.
  const Runs fast = Tick({1, 1, 3}, 6);
  EXPECT_EQ(fast.board, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(fast.mail, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(fast.message, (std::vector<int>{1, 4}));
}

TEST(HeartbeatCountersTest, AlarmsAreCheckedEveryTenTicksWhilePendingAndNotRightAfterFiring) {
  HeartbeatCounters counters;
  std::vector<int> due;
  for (int tick = 1; tick <= 40; ++tick) {
    const bool pending = tick <= 30;
    if (counters.AlarmDue(pending)) {
      due.push_back(tick);
      if (tick == 11) counters.AlarmFired();  // its box is open while later ticks run
    }
    counters.Advance(pending);
  }
  // 1 and 11 at the period; after the alarm of 11 the count starts again from 1.
  EXPECT_EQ(due, (std::vector<int>{1, 11, 20, 30}));
  EXPECT_FALSE(counters.AlarmDue(false));

  // Alarms that come after a time without any are checked once the period has run.
  HeartbeatCounters later;
  later.Advance(false);
  int ticks = 0;
  while (!later.AlarmDue(true) && ticks < 20) {
    later.Advance(true);
    ++ticks;
  }
  EXPECT_EQ(ticks, 9);
}

}  // namespace
