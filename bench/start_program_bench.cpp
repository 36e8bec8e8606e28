// Starting a program until its frame answers, and one posted notification from the bus
// to a frame's view (run under dbus-run-session when the desktop has none).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "bench/offscreen_app.h"
#include "bench/paired_rounds.h"
#include "bench/program_start.h"
#include "bench/share_fixture.h"
#include "framework/started_programs.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_view.h"
#include "platform/folders.h"
#include "platform/profile_string.h"
#include "platform/program_starter.h"
#include "platform/window_bus.h"
#include "platform/window_messages.h"
#include "platform/window_registry.h"

extern char** environ;

using namespace qor;
namespace {

namespace fs = std::filesystem;

// The window programs measured, with their program fields; QorMain takes no QorConnect line.
struct Started {
  const char* name;
  const char* fields;
};
constexpr Started kPrograms[] = {{"QorCale", ""}, {"QorRList", ""}, {"QorSList", ""},
                                 {"QorBbs", ""},  {"QorBord", ""},  {"QorMemo", ""},
                                 {"QorChat", ""}, {"QorMain", nullptr}};

// A starter finds programs in its own folder only: the bench's folder gets links to the
// programs. One PC on a network folder where user 1 (yamada) is registered and logs in by
// himself.
struct Sandbox {
  Sandbox() {
    std::error_code ec;
    for (const Started& started : kPrograms) {
      const fs::path program = fs::path(qor::ProgramFolder()) / started.name;
      if (!fs::exists(program)) {
        fs::create_symlink(fs::path(qor::ProgramFolder()) / "../bin" / started.name, program, ec);
      }
    }
    root = fs::temp_directory_path() / ("qor-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "net/001");
    fs::create_directories(root / "win");
    fs::create_directories(root / "run");
    qor::bench::WriteFile(root / "net/regist.qor", qor::bench::RegisteredUser(1).Pack().value());
    for (auto [key, value] : {std::pair{"Version", std::string("0.41")}, {"NetDir", (root / "net").string()},
                              {"AutoLogin", "1"}, {"NameNumber", "1"}}) {
      qor::WriteProfileString("Environment", key, value, (root / "win/qor.ini").string());
    }
    std::ofstream(root / "answers") << "OK\n";
    setenv("QOR_WINDIR", (root / "win").c_str(), 1);
    setenv("QOR_RUNDIR", (root / "run").c_str(), 1);
    setenv("QOR_UI_ANSWERS", (root / "answers").c_str(), 1);
  }
  ~Sandbox() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string Line(const Started& started) const {
    if (!started.fields) return started.name;
    return std::string(started.name) + " QorConnect 0 0 " + (root / "net/001").string() + " qor.ini " +
           started.fields + "yamada";
  }
  // What a start left behind that the next one would find: the chat's participant, the
  // main program's login marker.
  void Tidy() const {
    std::error_code ec;
    fs::remove_all(root / "net/cha", ec);
    for (const auto& entry : fs::directory_iterator(root / "net/001", ec)) {
      if (entry.path().extension() == ".log" || entry.path().filename() == "login.qor") fs::remove(entry.path(), ec);
    }
  }
  fs::path root;
};

// The twin the same way; -1 when it did not answer.
double StartTwinProgram() {
  const std::string program = qor::ProgramFolder() + "/frame_twin_program";
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  const QString service = "org.moruka.StartTwin.p" + QString::number(pid);
  const bool answered =
      !qor::bench::WaitForBusName([&](const QString& name) { return name == service; }).isEmpty() &&
      qor::bench::Answers(service, "/twin", "org.moruka.Twin");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  qor::bench::Kill(pid, false);
  return answered ? seconds : -1;
}

// A program of the suite started from its QorConnect line until its frame is shown and its
// event loop answers, against a minimal frame: a main window with a menu, a tool bar and a
// status bar, of the same size, on the session bus. Arg: the program's row of kPrograms.
void BM_StartToFrame(benchmark::State& state) {
  qor::bench::OffscreenApp("start_program_bench");
  Sandbox sandbox;
  const Started& started = kPrograms[state.range(0)];
  state.SetLabel(started.name);
  bool failed = false;
  auto checked = [&failed](double seconds) {
    failed = failed || seconds < 0;
    return std::max(seconds, 0.0);
  };
  qor::bench::RunPaired(
      state, [&] { return checked(qor::bench::StartSuiteProgram(sandbox.Line(started)).seconds); },
      [&] { return checked(StartTwinProgram()); }, 1, [&] { sandbox.Tidy(); });
  if (failed) state.SkipWithError("a program did not start or answer");
}
BENCHMARK(BM_StartToFrame)
    ->DenseRange(0, static_cast<int>(std::size(kPrograms)) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

class CountingView : public QWidget, public CQorView {
 public:
  void OnRelayedMessage(unsigned) override { ++received; }
  int received = 0;
};

// One WM_RELOAD_POST posted to a board viewer's frame until its view has it.
void BM_PostedMessageRoundTrip(benchmark::State& state) {
  qor::bench::OffscreenApp("start_program_bench");
  Sandbox sandbox;
  CQorFrame frame(*qor::FindProgram("QorBbs"), "");
  frame.Create();
  auto* view = new CountingView;
  frame.SetView(view);
  if (frame.Handle() == 0) {
    state.SkipWithError("no session bus");
    return;
  }
  for (auto _ : state) {
    const int before = view->received;
    qor::PostWindowMessage(frame.Handle(), qor::WM_RELOAD_POST);
    while (view->received == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
}
BENCHMARK(BM_PostedMessageRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
