// Several boards on several PCs read one user's whereabouts at once on the day a day file
// takes effect, and an entry saved by another process shows at the board's next refresh.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>

#include "boards/support/whereabouts_net.h"
#include "boards/whereabouts/whereabouts_board.h"
#include "framework/whereabouts_record.h"
#include "support/child_process.h"
#include "support/japan_clock.h"

namespace qor {
namespace {

using test::ChildProcess;
using test::kTestMoment;
using test::WhereaboutsBytes;

constexpr char kProgram[] = QOR_TEST_BIN_DIR "/qor_whereabouts_process";

// The children's clock stands at the test moment in the same zone.
class ProcessClock {
 public:
  ProcessClock() { setenv("QOR_NOW", std::to_string(kTestMoment).c_str(), 1); }
  ~ProcessClock() { unsetenv("QOR_NOW"); }
};

TEST(WhereaboutsProcessesTest, BoardsReadingAtOnceMoveTodaysDayFileOnceAndNeverSeeAHalfRecord) {
  constexpr int kBoards = 4;
  constexpr int kRounds = 15;
  test::JapanClock clock;
  ProcessClock processClock;
  test::WhereaboutsNet net;
  const std::string control = net.Path() + "/control";
  std::filesystem::create_directories(control);
  std::vector<std::unique_ptr<ChildProcess>> boards;
  for (int i = 0; i < kBoards; ++i) {
    boards.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
        kProgram, "read", net.Folder(1), control, std::to_string(kRounds)}));
    ASSERT_TRUE(boards.back()->Started());
  }
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::string before = WhereaboutsBytes("山田太郎", "前日", 2);
    const std::string today = WhereaboutsBytes("山田太郎", "当日" + std::to_string(round), 0);
    net.Write(net.Bord(1), before, kTestMoment - 24 * 3600);
    net.Write(net.DayFile(1, "20250401"), today, kTestMoment - 3 * 24 * 3600);
    net.Write(control + "/go" + std::to_string(round), "", kTestMoment);

    std::set<std::string> seen;
    for (auto& board : boards) {
      const std::optional<std::string> line = board->ReadLine();
      ASSERT_TRUE(line);
      seen.insert(line->substr(line->find(' ') + 1));
    }
    // A board that read bord.qor before another moved the day file over it shows the earlier
    // record until its next refresh; none sees a cut or missing one.
    for (const std::string& destination : seen) {
      EXPECT_TRUE(destination == "前日" || destination == "当日" + std::to_string(round)) << destination;
    }
    EXPECT_EQ(test::TempFolder::Read(net.Bord(1)), today);
    EXPECT_FALSE(std::filesystem::exists(net.DayFile(1, "20250401")));
    EXPECT_EQ(test::LastWriteTime(net.Bord(1)), kTestMoment - 3 * 24 * 3600);
  }
  for (auto& board : boards) EXPECT_EQ(board->Wait(), 0);
}

TEST(WhereaboutsProcessesTest, EntrySavedByAnotherProcessShowsAtTheNextRefresh) {
  test::JapanClock clock;
  ProcessClock processClock;
  test::WhereaboutsNet net;
  net.WriteDirectory({{1, "山田太郎"}, {2, "鈴木花子"}});
  net.WriteDisplayedUsers(1, {{2, "鈴木花子"}});
  net.Write(net.Bord(2), WhereaboutsBytes("鈴木花子", "在席", 1), kTestMoment - 60);
  UserRecord own;
  own.name = "山田太郎";
  WhereaboutsBoard board(net.Args("QorBord", 1, {}), own);
  board.RefreshBoard();
  ASSERT_EQ(board.Row(0).record.destination, "在席");

  ChildProcess entry({kProgram, "enter", net.Folder(1), "002", "20250401", "打合せ"});
  EXPECT_EQ(entry.ReadLine(), "saved");
  EXPECT_EQ(entry.Wait(), 0);
  board.RefreshBoard();
  EXPECT_EQ(board.Row(0).record.destination, "打合せ");
  EXPECT_EQ(board.Row(0).record.writerRead, "山田太郎");
  EXPECT_EQ(board.Colour(0), RowColour::kNormal);
}

// Programs that change one user's record at once (a main program's mark, boards' 在席) each
// start from what the others wrote: no change is lost.
TEST(WhereaboutsProcessesTest, ChangesOfOneRecordFromSeveralProgramsAtOnceAllStay) {
  constexpr int kPrograms = 4;
  constexpr int kRounds = 25;
  test::WhereaboutsNet net;
  net.Write(net.Bord(1), WhereaboutsBytes("山田太郎", "在席", 1), kTestMoment);
  std::vector<std::unique_ptr<ChildProcess>> programs;
  for (int i = 0; i < kPrograms; ++i) {
    programs.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{kProgram, "count", net.Bord(1), std::to_string(kRounds)}));
    ASSERT_TRUE(programs.back()->Started());
  }
  int done = 0;
  for (auto& program : programs) {
    const std::optional<std::string> line = program->ReadLine(std::chrono::seconds(60));
    ASSERT_TRUE(line && line->starts_with("counted ")) << line.value_or("(none)");
    done += std::stoi(line->substr(8));
    EXPECT_EQ(program->Wait(), 0);
  }
  WhereaboutsRecord record;
  ASSERT_TRUE(record.ReadWhereabouts(net.Bord(1)));
  EXPECT_EQ(record.returnNote, std::to_string(done));
  EXPECT_GT(done, 0);
}

}  // namespace
}  // namespace qor
