// Posted window messages over the session bus (run under dbus-run-session when the
// desktop has none). The echo frame runs in a child forked before Qt starts any thread.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>

#include "platform/window_messages.h"
#include "platform/window_registration.h"
#include "platform/window_registry.h"

namespace {

constexpr std::uint32_t kPing = qor::WM_USER + 1;

// Answers every message by posting it back to the handle in wParam.
[[noreturn]] void RunEchoFrame(int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  int argc = 1;
  char name[] = "echo";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  qor::WindowRegistration frame("QorEcho");
  QObject::connect(&frame, &qor::WindowRegistration::messageReceived,
                   [](quint32 message, qint64 wParam, qint64 lParam) {
                     qor::PostWindowMessage(static_cast<qor::WindowHandle>(wParam), message, 0, lParam);
                   });
  const qor::WindowHandle handle = frame.Handle();
  if (write(reportFd, &handle, sizeof handle) != sizeof handle) _exit(1);
  close(reportFd);
  app.exec();
  _exit(0);
}

struct Bench {
  qor::WindowHandle echo = 0;
  QCoreApplication* app = nullptr;
  qor::WindowRegistration* self = nullptr;
  std::int64_t received = 0;
};

Bench& Setup() {
  static Bench bench = [] {
    Bench b;
    int fds[2];
    if (pipe(fds) != 0) return b;
    if (fork() == 0) {
      close(fds[0]);
      RunEchoFrame(fds[1]);
    }
    close(fds[1]);
    if (read(fds[0], &b.echo, sizeof b.echo) != sizeof b.echo) b.echo = 0;
    close(fds[0]);
    static int argc = 1;
    static char name[] = "window_message_bench";
    static char* argv[] = {name, nullptr};
    b.app = new QCoreApplication(argc, argv);
    b.self = new qor::WindowRegistration("QorBench");
    return b;
  }();
  static bool connected = [] {
    QObject::connect(bench.self, &qor::WindowRegistration::messageReceived,
                     [](quint32, qint64, qint64) { ++bench.received; });
    return true;
  }();
  (void)connected;
  return bench;
}

void WaitForReplies(Bench& bench, std::int64_t count) {
  while (bench.received < count) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_RoundTripBetweenProcesses(benchmark::State& state) {
  Bench& bench = Setup();
  if (!bench.echo || !bench.self->IsRegistered()) {
    state.SkipWithError("no session bus");
    return;
  }
  for (auto _ : state) {
    const std::int64_t expected = bench.received + 1;
    qor::PostWindowMessage(bench.echo, kPing, bench.self->Handle(), expected);
    WaitForReplies(bench, expected);
  }
}
BENCHMARK(BM_RoundTripBetweenProcesses);

void BM_PostToOwnFrame(benchmark::State& state) {
  Bench& bench = Setup();
  if (!bench.self->IsRegistered()) {
    state.SkipWithError("no session bus");
    return;
  }
  for (auto _ : state) {
    const std::int64_t expected = bench.received + 1;
    qor::PostWindowMessage(bench.self->Handle(), kPing, 0, 0);
    WaitForReplies(bench, expected);
  }
}
BENCHMARK(BM_PostToOwnFrame);

void BM_EnumerateWindows(benchmark::State& state) {
  Setup();
  for (auto _ : state) benchmark::DoNotOptimize(qor::EnumerateWindows());
}
BENCHMARK(BM_EnumerateWindows);

}  // namespace
