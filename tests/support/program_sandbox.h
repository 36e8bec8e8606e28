#pragma once

#include <QProcess>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "platform/window_registry.h"

namespace qor::test {

// The registered frames of one process.
std::vector<WindowInfo> FramesOf(int pid);
// The arguments a process was started with, after its program name, joined by blanks.
std::string ArgumentsOf(int pid);
// A file whose path holds library (e.g. "libcrypt.so") is mapped into the process.
bool MapsLibrary(int pid, const std::string& library);
// A frame of that class whose process was started with folder as an argument: tests running
// at the same time share the session bus, and their programs' frames with it.
std::optional<WindowInfo> FrameOf(const std::string& className, const std::string& folder);

// A simulated PC for programs started from a test: a network folder with user folder 001,
// its own machine settings, runtime, data and current folders, and a UI log.
class ProgramSandbox {
 public:
  ProgramSandbox();

  std::string NetDir() const { return root_ / "net"; }
  std::string UserFolder() const { return root_ / "net/001"; }
  std::string WinDir() const { return root_ / "win"; }
  std::string WorkDir() const { return root_ / "work"; }
  std::string DataHome() const { return root_ / "data"; }  // XDG_DATA_HOME
  std::string UiLog() const { return root_ / "ui.log"; }
  std::string Answers() const { return root_ / "answers"; }
  const std::string& Root() const { return root_.Path(); }

  // Every file below the sandbox, relative to it, except the UI log and answers.
  std::vector<std::string> Files() const;

  // Starts a program of the build (or the program file at an absolute path) with the
  // command-line text, split at each blank as a
  // starter does. extraEnv: NAME=VALUE pairs.
  std::unique_ptr<QProcess> Start(const std::string& program, const std::string& commandLine,
                                  const std::vector<std::string>& extraEnv = {}) const;

 private:
  TempFolder root_;
};

// Waits for the process's frame of that class; nullopt when it did not register in time.
std::optional<WindowInfo> WaitForFrame(const QProcess& process, const std::string& className);

// Runs "qorwin post HANDLE MESSAGE WPARAM" as a user would from a shell; its exit code.
int QorwinPost(WindowHandle frame, unsigned message, long long wParam);

// Posts SC_CLOSE and waits for the process to end; its exit code, or -1 when it did not end.
int CloseAndWait(QProcess& process, WindowHandle frame);

}  // namespace qor::test
