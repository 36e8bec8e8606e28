#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/program_starter.h"
#include "platform/window_bus.h"

// Starting a program until its window is shown: its frame's bus object answers a call, which
// its event loop does only once the window is up. The program is then killed, so its close
// is no part of the figure. Needs a session bus (dbus-run-session) and a QApplication.
namespace qor::bench {

struct StartFigures {
  double seconds = -1;  // -1: it did not answer
  long peakKb = 0;      // the program's peak resident memory
};

inline constexpr auto kStartPollPause = std::chrono::microseconds(200);
inline constexpr auto kStartDeadline = std::chrono::seconds(20);

// Waits until a bus name that wanted accepts is there; the name, or "" after the deadline.
template <typename Wanted>
QString WaitForBusName(Wanted wanted) {
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    const QDBusMessage reply = qor::window_bus::CallBusDaemon("ListNames");
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      for (const QString& name : reply.arguments().front().toStringList()) {
        if (wanted(name)) return name;
      }
    }
    std::this_thread::sleep_for(kStartPollPause);
  }
  return {};
}

// A call that the program's event loop answers: it runs, its window shown.
inline bool Answers(const QString& service, const QString& path, const char* interface) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, "Post");
  call << 0u << qlonglong{0} << qlonglong{0};
  return QDBusConnection::sessionBus().call(call, QDBus::Block, 20000).type() ==
         QDBusMessage::ReplyMessage;
}

// VmHWM of a running process, in kB.
inline long PeakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

inline void Kill(pid_t pid, bool reapedByStarter) {
  kill(pid, SIGKILL);
  if (!reapedByStarter) {
    waitpid(pid, nullptr, 0);
    return;
  }
  // The starter's reaper collects it.
  while (kill(pid, 0) == 0) std::this_thread::sleep_for(kStartPollPause);
}

// The suite's program from its command line (started as the suite starts it, from this
// program's folder) until its frame answers.
inline StartFigures StartSuiteProgram(const std::string& line) {
  StartFigures figures;
  const auto begin = std::chrono::steady_clock::now();
  const std::optional<qor::ProcessIdentity> process = qor::StartProgram(line);
  if (!process) return figures;
  const std::string pid = ".p" + std::to_string(process->pid) + ".";
  const QString name = WaitForBusName([&](const QString& name) {
    return name.startsWith(QLatin1String(qor::window_bus::kDescriptionPrefix)) &&
           name.contains(QLatin1String(pid.c_str()));
  });
  const auto frame = qor::window_bus::ParseDescriptionName(name.toStdString());
  const bool answered =
      frame && Answers(QString::fromStdString(qor::window_bus::AddressName(frame->info.handle)),
                       QString::fromStdString(qor::window_bus::ObjectPath(frame->info.handle)),
                       qor::window_bus::kInterface);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  figures.peakKb = PeakKb(process->pid);
  Kill(process->pid, true);
  if (answered) figures.seconds = seconds;
  return figures;
}

}  // namespace qor::bench
