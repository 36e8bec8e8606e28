// QorChat from its start to the shown room with a conversation of 10 KB, 1 MB and 10 MB
// against one of a single byte, alternating: "ratio" is the time, "memory_ratio" the peak
// resident memory, long over short. Run under dbus-run-session when the desktop has none.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/offscreen_app.h"
#include "bench/paired_rounds.h"
#include "bench/program_start.h"
#include "bench/share_fixture.h"
#include "framework/shifted_text.h"
#include "framework/user_record.h"
#include "platform/folders.h"

namespace {

namespace fs = std::filesystem;

// One PC with user 1 registered in a network folder of its own, whose room holds the
// conversation (written once: each entry only appends its line).
class Room {
 public:
  explicit Room(const std::string& conversation) {
    const fs::path program = fs::path(qor::ProgramFolder()) / "QorChat";
    std::error_code ec;
    if (!fs::exists(program)) fs::create_symlink(fs::path(qor::ProgramFolder()) / "../bin/QorChat", program, ec);
    root_ = fs::temp_directory_path() /
            ("qor-chat-bench-" + std::to_string(getpid()) + "-" + std::to_string(conversation.size()));
    fs::create_directories(root_ / "net/001");
    fs::create_directories(root_ / "net/cha");
    fs::create_directories(root_ / "win");
    fs::create_directories(root_ / "run");
    qor::bench::WriteFile(root_ / "net/regist.qor", qor::bench::RegisteredUser(1).Pack().value());
    std::ofstream(root_ / "answers") << "OK\n";
    std::ofstream(root_ / "net/cha/CHAT.QOR", std::ios::binary) << conversation;
  }
  ~Room() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The start until the room is shown; the record that the killed program left is removed.
  qor::bench::StartFigures Enter() const {
    fs::remove(root_ / "net/cha/USER.QOR");
    setenv("QOR_WINDIR", (root_ / "win").c_str(), 1);
    setenv("QOR_RUNDIR", (root_ / "run").c_str(), 1);
    setenv("QOR_UI_ANSWERS", (root_ / "answers").c_str(), 1);
    return qor::bench::StartSuiteProgram("QorChat QorConnect 0 0 " + (root_ / "net/001").string() +
                                         " qor.ini yamada");
  }

 private:
  fs::path root_;
};

// A conversation of about bytes bytes in its stored form.
std::string Conversation(size_t bytes) {
  std::string text;
  for (int n = 0; text.size() < bytes; ++n) {
    text += "鈴木>第" + std::to_string(n) + "四半期の売上見込みについて、資料を共有します。\r\n";
  }
  return qor::ShiftedText::Shifted(text);
}

// Arg: the conversation's bytes.
void BM_EnterRoom(benchmark::State& state) {
  qor::bench::OffscreenApp("chat_room_bench");
  const Room longer(Conversation(static_cast<size_t>(state.range(0))));
  const Room shortest(qor::ShiftedText::Shifted("x"));
  std::vector<double> longPeak, shortPeak;
  bool failed = false;
  auto enter = [&](const Room& room, std::vector<double>& peaks) {
    const qor::bench::StartFigures figures = room.Enter();
    failed = failed || figures.seconds < 0;
    peaks.push_back(static_cast<double>(figures.peakKb));
    return std::max(figures.seconds, 0.0);
  };
  qor::bench::RunPaired(
      state, [&] { return enter(longer, longPeak); }, [&] { return enter(shortest, shortPeak); });
  if (failed) state.SkipWithError("QorChat did not show its room (no session bus?)");
  const double shortMedian = qor::bench::Median(shortPeak);
  if (shortMedian > 0) state.counters["memory_ratio"] = qor::bench::Median(longPeak) / shortMedian;
  state.counters["peak_mb"] = qor::bench::Median(longPeak) / 1024;
}
BENCHMARK(BM_EnterRoom)
    ->Arg(10 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);

}  // namespace
