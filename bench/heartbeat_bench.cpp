#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/call_count.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/list_record.h"
#include "framework/stored_time.h"
#include "framework/user_record.h"
#include "main/heartbeat.h"
#include "organizer/schedule/schedule_record.h"
#include "bench/paired_rounds.h"
#include "bench/share_fixture.h"
#include "platform/paths.h"
#include "platform/folders.h"
#include "platform/network_folder.h"
#include "platform/profile_string.h"

// The heartbeat at rest: one tick with every check due and nothing new, against a plain loop
// making the same file tests, and the calls and bytes a tick costs on a full network folder;
// and the processor time an idle QorMain takes over a minute.
namespace {

namespace fs = std::filesystem;

class Pc {
 public:
  Pc() {
    std::string pattern = (fs::temp_directory_path() / "qor-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? pattern : std::string();
    fs::create_directories(root_ + "/net/001/sch");
    fs::create_directories(root_ + "/net/bbs");
    fs::create_directories(root_ + "/win");
    fs::create_directories(root_ + "/run");
  }
  ~Pc() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  std::string Net() const { return root_ + "/net"; }
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

// A pending alarm a day ahead, so that the alarm check looks at the clock and finds it not due.
void WriteFutureAlarm(const Pc& pc) {
  qor::ScheduleRecord record;
  record.alarm = qor::ScheduleRecord::kAlarmOn;
  record.leadTime = 10;
  record.title = "会議";
  const std::time_t tomorrow = std::time(nullptr) + 24 * 3600;
  std::tm at{};
  localtime_r(&tomorrow, &at);
  record.SetStart(at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, 12, 0);
  record.SetEnd(at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, 13, 0);
  std::ofstream(pc.Net() + "/001/sch/schlst.qor", std::ios::binary)
      << record.PackNew(qor::StoredTime{}).value();
}

// A network folder in use: 50 registered users, the main board and three boards of 200 posts
// each, all read by user 1, and 9,999 received items; every file an hour old, as a share at
// rest.
void WriteFullShare(const Pc& pc) {
  using qor::bench::WriteFile;
  std::string users;
  for (int n = 1; n <= 50; ++n) users += qor::bench::RegisteredUser(n).Pack().value();
  WriteFile(pc.Net() + "/regist.qor", users);
  std::string boards;
  for (int board : {0, 2, 3, 4}) {
    const std::string folder = pc.Net() + "/bbs" + (board ? "/" + qor::UserFolderText(board) : "");
    std::string posts;
    qor::ReadMarkBitmap marks;
    for (int n = 1; n <= 200; ++n) {
      posts += qor::bench::ListItem(n).Pack().value();
      marks.Set(n);
    }
    WriteFile(folder + "/bbslst.qor", posts);
    WriteFile(folder + "/" + qor::ReadMarkFileName("001"), marks.Bytes());
    if (board) {
      qor::ListRecord entry;
      entry.numberA = static_cast<int16_t>(board);
      boards += entry.Pack().value();
    }
  }
  WriteFile(pc.Net() + "/bbs/bbsttl.qor", boards);
  std::string items;
  for (int n = 1; n <= 9999; ++n) items += qor::bench::ListItem(n).Pack().value();
  WriteFile(pc.Net() + "/001/rcvlst.qor", items);
  qor::bench::SettleFiles(pc.Net());
}

// One tick with every check due (1-second periods) and nothing changed on a full network
// folder: status calls only, no byte read.
void BM_HeartbeatTick(benchmark::State& state) {
  Pc pc;
  WriteFullShare(pc);
  WriteFutureAlarm(pc);
  qor::SetNetworkFolder(pc.Net());  // as the main program has it: every look link-proof
  qor::Heartbeat::Settings settings;
  settings.netDir = pc.Net();
  settings.userNumber = 1;
  settings.periods = {1, 1, 1};
  qor::Heartbeat heartbeat(settings, [](const char*, const char*) { return false; });
  if (heartbeat.ReloadAlarms() != 1) {
    state.SkipWithError("no pending alarm");
    return;
  }
  heartbeat.OnTimer();  // the board check runs from the second tick on
  heartbeat.OnTimer();  // the first look at each board
  qor::bench::CallCount count(pc.Net());
  for (auto _ : state) {
    const qor::Heartbeat::Tick tick = heartbeat.OnTimer();
    if (!tick.commands.empty() || tick.alarmText) {
      state.SkipWithError("a tick found news");
      return;
    }
  }
  // Minimal: one status call each for the four post lists and read marks, the board list,
  // the mail marker and the message file.
  qor::bench::ReportCalls(state, count.Take(), static_cast<double>(state.iterations()), 11);
  qor::SetNetworkFolder("");
}
BENCHMARK(BM_HeartbeatTick)->Unit(benchmark::kMicrosecond);

void BM_IdleTick(benchmark::State& state) {
  Pc pc;
  WriteFutureAlarm(pc);
  qor::Heartbeat::Settings settings;
  settings.netDir = pc.Net();
  settings.userNumber = 1;
  settings.periods = {1, 1, 1};  // board, mail and message on every tick
  qor::Heartbeat heartbeat(settings, [](const char*, const char*) { return false; });
  if (heartbeat.ReloadAlarms() != 1) {
    state.SkipWithError("no pending alarm");
    return;
  }
  heartbeat.OnTimer();  // the board check runs from the second tick on
  const std::string files[] = {pc.Net() + "/bbs/bbslst.qor", pc.Net() + "/bbs/bbsttl.qor",
                               pc.Net() + "/001/mail.qor", pc.Net() + "/001/message.qor"};
  int tick = 0;
  qor::bench::RunPaired(
      state,
      [&] {
        const qor::Heartbeat::Tick result = heartbeat.OnTimer();
        return result.commands.empty() && !result.alarmText;
      },
      [&] {
        struct stat st;
        int found = 0;
        for (const std::string& file : files) found += stat(file.c_str(), &st) == 0;
        if (++tick % 10 == 0) {  // the alarm's look at the clock, every tenth tick
          const std::time_t now = std::time(nullptr);
          std::tm local;
          localtime_r(&now, &local);
          benchmark::DoNotOptimize(local);
        }
        return found == 0;
      },
      1000);
}
BENCHMARK(BM_IdleTick)->UseManualTime();

// user + system time of a process in milliseconds, from /proc.
double CpuMilliseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// QorMain started on a PC of its own and left alone: its processor time over the idle
// period (QOR_IDLE_SECONDS, default 60), after its start-up.
void BM_IdleMainProgram(benchmark::State& state) {
  const char* seconds = std::getenv("QOR_IDLE_SECONDS");
  const int idle = seconds ? std::atoi(seconds) : 60;
  Pc pc;
  const std::string ini = pc.Root() + "/win/qor.ini";
  for (auto [key, value] : {std::pair{"Version", std::string("0.41")}, {"NetDir", pc.Net()},
                            {"AutoLogin", "1"}, {"NameNumber", "1"}}) {
    qor::WriteProfileString("Environment", key, value, ini);
  }
  qor::UserRecord user;
  user.userNumber = 1;
  user.folderText = "001";
  user.name = "山田太郎";
  user.loginName = "yamada";
  std::ofstream(pc.Net() + "/regist.qor", std::ios::binary) << user.Pack().value();
  const std::string program = qor::ProgramFolder() + "/../bin/QorMain";
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("QOR_WINDIR", (pc.Root() + "/win").c_str(), 1);
      setenv("QOR_RUNDIR", (pc.Root() + "/run").c_str(), 1);
      setenv("QOR_UI_ANSWERS", "/dev/null", 1);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the start-up
    const double before = CpuMilliseconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idle));
    const double after = CpuMilliseconds(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    state.counters["cpu_ms"] = after - before;
    state.counters["cpu_percent"] = (after - before) / (10.0 * idle);
  }
}
BENCHMARK(BM_IdleMainProgram)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
