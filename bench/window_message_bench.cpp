// Posted window messages over the session bus (run under dbus-run-session when the
// desktop has none). The echo process is forked before Qt starts any thread.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "bench/paired_rounds.h"
#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"

namespace qor {
namespace {

constexpr std::uint32_t kPing = WM_USER + 1;
constexpr char kTwinPath[] = "/twin";
// Must equal the Q_CLASSINFO text in TwinPeer, under which QtDBus exports the slot; calls name
// this interface.
constexpr char kTwinInterface[] = "org.moruka.Twin";

// The twin of a frame's endpoint in plain QtDBus: a slot taking the same three arguments.
// The echoing one sends every call straight back to its sender; the other counts them.
class TwinPeer : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.moruka.Twin")

 public:
  // Needs the process's application object to exist. Only slots marked Q_SCRIPTABLE are exported,
  // which here is Post.
  explicit TwinPeer(bool echo) : echo_(echo) {
    QDBusConnection::sessionBus().registerObject(kTwinPath, this, QDBusConnection::ExportScriptableSlots);
  }
  // Grows only in a peer that does not echo; the bench waits on it.
  std::int64_t received = 0;

  // Queues the call without waiting for a reply. The argument types must stay those of Post, since
  // QtDBus picks the slot by its signature.
  static void Send(const QString& service, uint message, qlonglong wParam, qlonglong lParam) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, kTwinPath, kTwinInterface, "Post");
    call << message << wParam << lParam;
    // The bus must not try to launch a service when the name has no owner.
    call.setAutoStartService(false);
    QDBusConnection::sessionBus().send(call);
  }

 public slots:
  Q_SCRIPTABLE void Post(uint message, qlonglong wParam, qlonglong lParam) {
    if (echo_) {
      // The sender's bus name is the return address, so wParam is not needed for it. The qualifier
      // is required because the parameter hides QDBusContext's message().
      Send(QDBusContext::message().service(), message, wParam, lParam);
    } else {
      ++received;
    }
  }

 private:
  bool echo_;
};

// Answers every message by posting it back to the handle in wParam; its twin answers the same.
[[noreturn]] void RunEchoProcess(int reportFd) {
  // The event loop below has no end of its own; the kernel kills this process when its parent
  // dies.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  int argc = 1;
  char name[] = "echo";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  WindowRegistration frame("QorEcho");
  QObject::connect(&frame, &WindowRegistration::messageReceived,
                   [](quint32 message, qint64 wParam, qint64 lParam) {
                     // The answer carries 0 in wParam and the lParam it came with: a ping with
                     // lParam 7 returns as 0 and 7.
                     PostWindowMessage(static_cast<WindowHandle>(wParam), message, 0, lParam);
                   });
  TwinPeer twin(true);
  const WindowHandle handle = frame.Handle();
  const std::string service = QDBusConnection::sessionBus().baseService().toStdString();
  // Setup reads in this order: the raw handle, then the name up to its zero. Both endpoints exist
  // by now, so the parent can post as soon as it has read them.
  if (write(reportFd, &handle, sizeof handle) != sizeof handle ||
      write(reportFd, service.c_str(), service.size() + 1) != static_cast<ssize_t>(service.size() + 1)) {
    // Leaves without running the exit handlers and static destructors inherited from the parent
    // through fork.
    _exit(1);
  }
  close(reportFd);
  app.exec();
  _exit(0);
}

// The parent's side of the benchmarks: how to reach the echo process, its own two endpoints, and
// the count of messages that came to self.
struct Bench {
  WindowHandle echo = 0;
  QString echoService;
  QCoreApplication* app = nullptr;
  WindowRegistration* self = nullptr;
  TwinPeer* twin = nullptr;
  std::int64_t received = 0;
};

// Forks the echo process and builds the endpoints on the first call; later calls return the same
// Bench.
Bench& Setup() {
  static Bench bench = [] {
    Bench b;
    int fds[2];
    if (pipe(fds) != 0) return b;
    if (fork() == 0) {
      close(fds[0]);
      RunEchoProcess(fds[1]);
    }
    // With the parent's write end closed, the reads below end at once if the child exits early,
    // instead of blocking.
    close(fds[1]);
    // A handle of 0 marks an echo process that did not report, and the round trip is then skipped.
    if (read(fds[0], &b.echo, sizeof b.echo) != sizeof b.echo) b.echo = 0;
    std::string service;
    for (char c; read(fds[0], &c, 1) == 1 && c != '\0';) service += c;
    close(fds[0]);
    b.echoService = QString::fromStdString(service);
    // The application keeps references to argc and argv, so they must outlive this initialiser.
    static int argc = 1;
    static char name[] = "window_message_bench";
    static char* argv[] = {name, nullptr};
    b.app = new QCoreApplication(argc, argv);
    b.self = new WindowRegistration("QorBench");
    b.twin = new TwinPeer(false);
    return b;
  }();
  // Connected in a second step because the handler counts in the static bench, which is not ready
  // while its own initialiser runs.
  static bool connected = [] {
    QObject::connect(bench.self, &WindowRegistration::messageReceived,
                     [](quint32, qint64, qint64) { ++bench.received; });
    return true;
  }();
  (void)connected;
  return bench;
}

// Takes the count by reference, as handlers run inside processEvents change it. There is no
// deadline: the message must already be on its way.
void WaitUntil(const std::int64_t& count, std::int64_t expected) {
  while (count < expected) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// One message to another process's frame and its answer back, against the same through a
// plain QtDBus slot.
void BM_RoundTripBetweenProcesses(benchmark::State& state) {
  Bench& bench = Setup();
  if (!bench.echo || !bench.self->IsRegistered() || bench.echoService.isEmpty()) {
    state.SkipWithError("no session bus");
    return;
  }
  bench::RunPaired(
      state,
      [&] {
        // Taken before posting, so the answer cannot be missed: with 4 received so far, the wait
        // ends at 5.
        const std::int64_t expected = bench.received + 1;
        // wParam tells the echo process where to post its answer.
        PostWindowMessage(bench.echo, kPing, bench.self->Handle(), expected);
        WaitUntil(bench.received, expected);
      },
      [&] {
        const std::int64_t expected = bench.twin->received + 1;
        TwinPeer::Send(bench.echoService, kPing, 0, expected);
        WaitUntil(bench.twin->received, expected);
      });
}
BENCHMARK(BM_RoundTripBetweenProcesses)->UseManualTime();

// Measures one message sent to a frame of this same process, with no answer to wait for.
void BM_PostToOwnFrame(benchmark::State& state) {
  Bench& bench = Setup();
  if (!bench.self->IsRegistered()) {
    state.SkipWithError("no session bus");
    return;
  }
  for (auto _ : state) {
    const std::int64_t expected = bench.received + 1;
    PostWindowMessage(bench.self->Handle(), kPing, 0, 0);
    WaitUntil(bench.received, expected);
  }
}
BENCHMARK(BM_PostToOwnFrame);

void BM_EnumerateWindows(benchmark::State& state) {
  // Called for its effect: it registers the windows that the enumeration can find.
  Setup();
  for (auto _ : state) benchmark::DoNotOptimize(EnumerateWindows());
}
BENCHMARK(BM_EnumerateWindows);

}  // namespace
}  // namespace qor

#include "window_message_bench.moc"
