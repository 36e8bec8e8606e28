/*
 * Runs programs of the build in a folder tree of their own and drives them from outside. Start
 * gives the child an environment that points into the sandbox; WaitForFrame then finds its window
 * among the registered ones by process id, and QorwinPost or CloseAndWait sends messages to that
 * window's handle. The frames are shared with other running tests, so the lookups go by process id
 * or by the sandbox folder among the arguments, not by class name alone.
 */
#include "support/program_sandbox.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <filesystem>

#include "platform/program_starter.h"
#include "platform/window_messages.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"

namespace qor::test {

namespace fs = std::filesystem;

std::vector<WindowInfo> FramesOf(int pid) {
  std::vector<WindowInfo> frames;
  for (const WindowInfo& window : EnumerateWindows()) {
    if (window.pid == pid) frames.push_back(window);
  }
  return frames;
}

std::string ArgumentsOf(int pid) {
  const std::string bytes = ReadBytes("/proc/" + std::to_string(pid) + "/cmdline");
  std::string line;
  // cmdline ends each argument with a NUL: "prog\0a\0b\0" starts at 5 and gives "a b". With no NUL
  // at all, find returns npos, npos + 1 wraps to 0 and the loop does not run; a last argument
  // without its NUL ends the loop the same way.
  for (size_t at = bytes.find('\0') + 1; at > 0 && at < bytes.size();) {
    const size_t end = bytes.find('\0', at);
    line += (line.empty() ? "" : " ") + bytes.substr(at, end - at);
    at = end + 1;
  }
  return line;
}

bool MapsLibrary(int pid, const std::string& library) {
  return ReadBytes("/proc/" + std::to_string(pid) + "/maps").find(library) != std::string::npos;
}

std::optional<WindowInfo> FrameOf(const std::string& className, const std::string& folder) {
  for (const WindowInfo& window : EnumerateWindows()) {
    // The blanks put around both sides make the folder match whole arguments only: "/tmp/a" is not
    // found in "/tmp/ab".
    if (window.className == className &&
        (" " + ArgumentsOf(window.pid) + " ").find(" " + folder + " ") != std::string::npos) {
      return window;
    }
  }
  return std::nullopt;
}

ProgramSandbox::ProgramSandbox() {
  App();
  for (const char* dir : {"net/001", "win", "work", "run", "config"}) fs::create_directories(root_ / dir);
}

std::vector<std::string> ProgramSandbox::Files() const {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(Root())) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), Root()).string();
    // Only the two files at the top are left out; a "work/ui.log" is still listed.
    if (relative != "ui.log" && relative != "answers") files.push_back(relative);
  }
  // A directory walk has no fixed order, so sorting makes the list comparable.
  std::sort(files.begin(), files.end());
  return files;
}

std::unique_ptr<QProcess> ProgramSandbox::Start(const std::string& program,
                                                const std::string& commandLine,
                                                const std::vector<std::string>& extraEnv) const {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QOR_WINDIR", QString::fromStdString(WinDir()));
  env.insert("QOR_RUNDIR", QString::fromStdString(root_ / "run"));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(root_ / "config"));
  env.insert("XDG_DATA_HOME", QString::fromStdString(root_ / "data"));
  env.insert("QOR_UI_LOG", QString::fromStdString(UiLog()));
  // Values the test itself inherited must not reach the child. The removal comes before extraEnv,
  // so that a test can still set them.
  env.remove("QOR_UI_ANSWERS");
  env.remove("QOR_SHOW");
  for (const std::string& pair : extraEnv) {
    // Split at the first '=', so a value may hold more of them: "A=b=c" sets A to "b=c".
    const size_t eq = pair.find('=');
    env.insert(QString::fromStdString(pair.substr(0, eq)), QString::fromStdString(pair.substr(eq + 1)));
  }
  process->setProcessEnvironment(env);
  process->setWorkingDirectory(QString::fromStdString(WorkDir()));
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList args;
  if (!commandLine.empty()) {
    for (const std::string& word : SplitCommandLine(commandLine)) args << QString::fromStdString(word);
  }
  const std::string file = program.starts_with('/') ? program : std::string(QOR_BIN_DIR) + "/" + program;
  process->start(QString::fromStdString(file), args);
  // The process is returned even when it did not start; the caller has to look at its state.
  process->waitForStarted(10000);
  return process;
}

std::optional<WindowInfo> WaitForFrame(const QProcess& process, const std::string& className) {
  std::optional<WindowInfo> found;
  const int pid = static_cast<int>(process.processId());
  WaitFor([&] {
    for (const WindowInfo& window : FramesOf(pid)) {
      if (window.className == className) found = window;
    }
    // Also stops when the process has ended, so a program that fails early does not cost the whole
    // timeout.
    return found.has_value() || process.state() == QProcess::NotRunning;
  });
  return found;
}

int QorwinPost(WindowHandle frame, unsigned message, long long wParam) {
  QProcess qorwin;
  qorwin.start(QStringLiteral(QOR_BIN_DIR "/qorwin"),
               {QStringLiteral("post"), QString::number(frame), QString::number(message),
                QString::number(wParam)});
  // -1 stands for a qorwin that did not start, crashed or took over ten seconds.
  if (!qorwin.waitForFinished(10000)) return -1;
  return qorwin.exitStatus() == QProcess::NormalExit ? qorwin.exitCode() : -1;
}

int CloseAndWait(QProcess& process, WindowHandle frame) {
  PostWindowMessage(frame, WM_SYSCOMMAND, SC_CLOSE);
  if (!process.waitForFinished(15000)) {
    // A program that ignores the close is killed, so that it does not outlive the test; a crash
    // gives -1 as well.
    process.kill();
    process.waitForFinished(5000);
    return -1;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace qor::test
