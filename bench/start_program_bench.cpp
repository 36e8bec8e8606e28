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

constexpr auto kPollPause = std::chrono::microseconds(200);
constexpr auto kStartDeadline = std::chrono::seconds(20);

// Waits until a bus name that wanted accepts is there; the name, or "" after the deadline.
template <typename Wanted>
QString WaitForName(Wanted wanted) {
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    const QDBusMessage reply = qor::window_bus::CallBusDaemon("ListNames");
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      for (const QString& name : reply.arguments().front().toStringList()) {
        if (wanted(name)) return name;
      }
    }
    std::this_thread::sleep_for(kPollPause);
  }
  return {};
}

// A call that the program's event loop answers: it runs, its window shown.
bool Answers(const QString& service, const QString& path, const char* interface) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, "Post");
  call << 0u << qlonglong{0} << qlonglong{0};
  return QDBusConnection::sessionBus().call(call, QDBus::Block, 20000).type() ==
         QDBusMessage::ReplyMessage;
}

double Since(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The suite's program from its QorConnect line until its frame answers; -1 when it did not.
double StartSuiteProgram(const Sandbox& sandbox) {
  const auto begin = std::chrono::steady_clock::now();
  const std::optional<qor::ProcessIdentity> process = qor::StartProgram(sandbox.Line());
  if (!process) return -1;
  const std::string pid = ".p" + std::to_string(process->pid) + ".";
  const QString name = WaitForName([&](const QString& name) {
    return name.startsWith(QLatin1String(qor::window_bus::kDescriptionPrefix)) &&
           name.contains(QLatin1String(pid.c_str()));
  });
  const auto frame = qor::window_bus::ParseDescriptionName(name.toStdString());
  const bool answered =
      frame && Answers(QString::fromStdString(qor::window_bus::AddressName(frame->info.handle)),
                       QString::fromStdString(qor::window_bus::ObjectPath(frame->info.handle)),
                       qor::window_bus::kInterface);
  const double seconds = Since(begin);
  // The starter's reaper collects it.
  kill(process->pid, SIGKILL);
  while (kill(process->pid, 0) == 0) std::this_thread::sleep_for(kPollPause);
  return answered ? seconds : -1;
}

// The bare program the same way; -1 when it did not answer.
double StartBareProgram() {
  const std::string program = qor::ProgramFolder() + "/bare_label_program";
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  const QString service = "org.moruka.StartTwin.p" + QString::number(pid);
  const bool answered = !WaitForName([&](const QString& name) { return name == service; }).isEmpty() &&
                        Answers(service, "/twin", "org.moruka.Twin");
  const double seconds = Since(begin);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return answered ? seconds : -1;
}

// A program of the suite started from its QorConnect line until its frame is shown and its
// event loop answers, against a bare Qt program showing one Japanese label in a window of
// the same size.
void BM_StartToFrame(benchmark::State& state) {
  App();
  Sandbox sandbox;
  bool failed = false;
  auto checked = [&failed](double seconds) {
    failed = failed || seconds < 0;
    return seconds;
  };
  qor::bench::RunPaired(
      state, [&] { return checked(StartSuiteProgram(sandbox)); },
      [&] { return checked(StartBareProgram()); });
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
