// Starting a program until its frame is registered, and one posted notification from the bus
// to a frame's view (run under dbus-run-session when the desktop has none).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "framework/started_programs.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_view.h"
#include "platform/folders.h"
#include "platform/window_messages.h"
#include "platform/window_registry.h"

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

std::optional<qor::WindowInfo> FrameOf(int pid) {
  for (const qor::WindowInfo& window : qor::EnumerateWindows()) {
    if (window.pid == pid) return window;
  }
  return std::nullopt;
}

void BM_StartToRegisteredFrame(benchmark::State& state) {
  App();
  Sandbox sandbox;
  for (auto _ : state) {
    qor::StartedProgramMap started;
    const auto begin = std::chrono::steady_clock::now();
    if (!qor::StartChildProgram(started, sandbox.Line())) {
      state.SkipWithError("the program did not start");
      return;
    }
    std::optional<qor::WindowInfo> frame;
    for (const auto deadline = begin + std::chrono::seconds(20); !frame; QThread::usleep(200)) {
      for (const qor::WindowInfo& window : qor::EnumerateWindows()) {
        if (started.Owns(static_cast<std::uint32_t>(window.threadId), window.startTime)) frame = window;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    if (!frame) {
      state.SkipWithError("no frame registered");
      return;
    }
    qor::CloseStartedWindows(started, qor::CloseForm::kThreadOnly);
    while (FrameOf(frame->pid)) QThread::msleep(1);
  }
}
BENCHMARK(BM_StartToRegisteredFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
