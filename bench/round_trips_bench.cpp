// Calls on the network folder as a program opens: QorRList with 10 and 9,999 received items,
// QorBbs on a board of 200 read posts, QorChat entering an empty room and one with others.
// The call counter is preloaded into the program; its counts are taken once the frame is on
// the bus and the program has gone quiet. "minimal" is the action's own steps with open +
// read/write + close.
// Run under dbus-run-session when the desktop has no session bus.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench/call_count.h"
#include "bench/offscreen_app.h"
#include "bench/share_fixture.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/list_record.h"
#include "framework/shifted_text.h"
#include "framework/user_record.h"
#include "platform/cp932_codec.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile_string.h"
#include "platform/window_registry.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One PC (its machine settings, runtime folder) on a network folder where user 1 is
// registered with a user settings file of its sections, every file an hour old.
class Pc {
 public:
  Pc() {
    char pattern[] = "/tmp/qor-trips-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directories(Root() + "/win");
    fs::create_directories(Root() + "/run");
    qor::bench::WriteFile(Net() + "/regist.qor", qor::bench::RegisteredUser(1).Pack().value());
    fs::create_directories(Net() + "/001");
    for (auto [section, key, value] :
         {std::tuple{"Environment", "NetDir", Net()}, {"Environment", "NameNumber", "1"},
          {"Environment", "ChatCheckSec", "1"}, {"Wave", "MailWave", "0"},
          {"Rlist", "Left", "10"}, {"Bbs", "Left", "10"}, {"Chat", "Left", "10"}}) {
      qor::WriteProfileString(section, key, value, Net() + "/001/qor.ini");
    }
    std::ofstream(Root() + "/answers") << "OK\n";
  }
  ~Pc() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const std::string& Root() const { return root_; }
  std::string Net() const { return root_ + "/net"; }

  // The program's calls on the network folder until its frame is up and it has gone quiet;
  // nullopt when it did not show a frame.
  std::optional<QorCallCounts> CountOpening(const char* program, const std::string& fields) const {
    const std::string countFile = root_ + "/counts";
    {
      std::ofstream(countFile, std::ios::binary | std::ios::trunc) << std::string(sizeof(QorCallCounts), '\0');
    }
    const std::string path = qor::ProgramFolder() + "/../bin/" + program;
    const std::string line = "QorConnect 0 0 " + Net() + "/001 qor.ini " + fields + "yamada";
    std::vector<std::string> words = {path};
    for (size_t at = 0, next; at <= line.size(); at = next + 1) {
      next = line.find(' ', at);
      if (next == std::string::npos) next = line.size();
      words.push_back(line.substr(at, next - at));
    }
    std::vector<std::string> env = {"LD_PRELOAD=" + qor::ProgramFolder() + "/libqor_call_counter.so",
                                    "QOR_COUNT_ROOT=" + Net(), "QOR_COUNT_FILE=" + countFile,
                                    "QOR_WINDIR=" + root_ + "/win", "QOR_RUNDIR=" + root_ + "/run",
                                    "QOR_UI_ANSWERS=" + root_ + "/answers", "QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e) {
      if (std::strncmp(*e, "QOR_", 4) != 0 && std::strncmp(*e, "LD_PRELOAD=", 11) != 0) env.push_back(*e);
    }
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    for (std::string& entry : env) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return std::nullopt;
    const int fd = open(countFile.c_str(), O_RDONLY | O_CLOEXEC);
    void* shared = mmap(nullptr, sizeof(QorCallCounts), PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    const auto* live = static_cast<const QorCallCounts*>(shared);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
      for (const qor::WindowInfo& window : qor::EnumerateWindows()) shown = shown || window.pid == pid;
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Quiet: no call for half a second (less than any poll period of the programs).
    long last = -1;
    while (shown && QorCallTotal(live) != last && std::chrono::steady_clock::now() < deadline) {
      last = QorCallTotal(live);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const QorCallCounts counts = *live;
    munmap(shared, sizeof(QorCallCounts));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!shown) return std::nullopt;
    return counts;
  }

 private:
  std::string root_;
};

// Runs the opening once per iteration (prepare puts the folder back first) and reports the
// counts of the last.
void CountOpenings(benchmark::State& state, const Pc& pc, const char* program,
                   const std::string& fields, double minimal, const std::function<void()>& prepare) {
  qor::bench::OffscreenApp("round_trips_bench");
  for (auto _ : state) {
    prepare();
    qor::bench::SettleFiles(pc.Root());
    const std::optional<QorCallCounts> counts = pc.CountOpening(program, fields);
    if (!counts) {
      state.SkipWithError("the program showed no frame (no session bus?)");
      return;
    }
    qor::bench::ReportCalls(state, *counts, 1, minimal);
  }
}

// Arg: the received items.
void BM_ReceivedListOpens(benchmark::State& state) {
  Pc pc;
  std::string items;
  for (int n = 1; n <= state.range(0); ++n) items += qor::bench::ListItem(n).Pack().value();
  qor::bench::WriteFile(pc.Net() + "/001/rcvlst.qor", items);
  CountOpenings(state, pc, "QorRList", "", 15, [] {});
}
BENCHMARK(BM_ReceivedListOpens)->Arg(10)->Arg(9999)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BoardViewerOpens(benchmark::State& state) {
  Pc pc;
  std::string posts;
  qor::ReadMarkBitmap marks;
  for (int n = 1; n <= 200; ++n) {
    posts += qor::bench::ListItem(n).Pack().value();
    marks.Set(n);
  }
  qor::bench::WriteFile(pc.Net() + "/bbs/bbslst.qor", posts);
  qor::bench::WriteFile(pc.Net() + "/bbs/" + qor::ReadMarkFileName("001"), marks.Bytes());
  CountOpenings(state, pc, "QorBbs", "", 18, [] {});
}
BENCHMARK(BM_BoardViewerOpens)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ChatEntry(benchmark::State& state) {
  Pc pc;
  CountOpenings(state, pc, "QorChat", "", 23, [&] {
    std::error_code ignored;
    fs::remove_all(pc.Net() + "/cha", ignored);
  });
}
BENCHMARK(BM_ChatEntry)->Iterations(3)->Unit(benchmark::kMillisecond);

// The room as most find it: two in it and 100 lines said. The same steps and minimal as the
// first to enter (its folder's create is one call that finds it, its files are read, not made).
void BM_ChatEntryToOthers(benchmark::State& state) {
  Pc pc;
  std::string users, lines;
  for (int n = 2; n <= 3; ++n) users += qor::bench::RegisteredUser(n).Pack().value();
  for (int n = 0; n < 100; ++n) lines += "利用者2>line " + std::to_string(n) + "\r\n";
  const std::string conversation = qor::ShiftedText::Shifted(qor::Cp932Codec::Encode(lines).value());
  CountOpenings(state, pc, "QorChat", "", 23, [&] {
    qor::bench::WriteFile(pc.Net() + "/cha/USER.QOR", users);
    qor::bench::WriteFile(pc.Net() + "/cha/CHAT.QOR", conversation);
  });
}
BENCHMARK(BM_ChatEntryToOthers)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
