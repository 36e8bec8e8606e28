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
#include <filesystem>
#include <optional>
#include <thread>

#include "bench/paired_rounds.h"
#include "bench/program_start.h"
#include "framework/started_programs.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_view.h"
#include "platform/folders.h"
#include "platform/program_starter.h"
#include "platform/window_bus.h"
#include "platform/window_messages.h"
#include "platform/window_registry.h"

extern char** environ;

using namespace qor;
namespace {

namespace fs = std::filesystem;

QApplication& App() {
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "start_program_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A starter finds programs in its own folder only: the bench's folder gets a link to the
// program, and the user folder of the line a temp folder.
struct Sandbox {
  Sandbox() {
    const fs::path program = fs::path(qor::ProgramFolder()) / "QorCale";
    std::error_code ec;
    if (!fs::exists(program)) fs::create_symlink(fs::path(qor::ProgramFolder()) / "../bin/QorCale", program, ec);
    root = fs::temp_directory_path() / ("qor-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "net/001");
    fs::create_directories(root / "win");
    setenv("QOR_WINDIR", (root / "win").c_str(), 1);
  }
  ~Sandbox() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string Line() const { return "QorCale QorConnect 0 0 " + (root / "net/001").string() + " qor.ini bench"; }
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
// status bar, of the same size, on the session bus.
void BM_StartToFrame(benchmark::State& state) {
  App();
  Sandbox sandbox;
  bool failed = false;
  auto checked = [&failed](double seconds) {
    failed = failed || seconds < 0;
    return seconds;
  };
  qor::bench::RunPaired(
      state, [&] { return checked(qor::bench::StartSuiteProgram(sandbox.Line()).seconds); },
      [&] { return checked(StartTwinProgram()); });
  if (failed) state.SkipWithError("a program did not start or answer");
}
BENCHMARK(BM_StartToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

class CountingView : public QWidget, public CQorView {
 public:
  void OnRelayedMessage(unsigned) override { ++received; }
  int received = 0;
};

// One WM_RELOAD_POST posted to a board viewer's frame until its view has it.
void BM_PostedMessageRoundTrip(benchmark::State& state) {
  App();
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
