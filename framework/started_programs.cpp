/*
 * Starts child programs and later reaches their windows. StartChildProgram puts the new process
 * into the document's map; the other functions only read that map, go through the windows that
 * exist at the moment of the call, and act on those that pass the ownership test. Closing is a
 * special case of posting: CloseStartedWindows calls PostToStartedWindows, which filters with
 * PassesStartedWindowTest.
 */
#include "framework/started_programs.h"

#include "platform/program_starter.h"

namespace qor {
namespace {

// Windows of this class are never activated or closed.
constexpr std::string_view kConsoleWindowClass = "ConsoleWindowClass";
constexpr std::string_view kSuiteClassPrefix = "Qor";

// The class is compared before the map is asked, so a console window is refused even when its
// thread is recorded.
bool Owned(const StartedProgramMap& started, const WindowInfo& window) {
  return window.className != kConsoleWindowClass &&
         started.Owns(static_cast<std::uint32_t>(window.threadId), window.startTime);
}

}  // namespace

bool StartChildProgram(StartedProgramMap& started, std::string_view commandLine, int showValue) {
  std::optional<ProcessIdentity> process = StartProgram(commandLine, showValue);
  if (!process) return false;
  started.Record(static_cast<std::uint32_t>(process->threadId),
                 static_cast<std::uint32_t>(process->pid), process->startTime);
  return true;
}

bool PassesStartedWindowTest(const StartedProgramMap& started, const WindowInfo& window,
                             CloseForm form) {
  if (!Owned(started, window)) return false;
  switch (form) {
    case CloseForm::kClassPrefix:
      // substr stops at the end of a short name, so "Qo" simply compares unequal, while "QorMail"
      // is cut to "Qor" and passes.
      return std::string_view(window.className).substr(0, kSuiteClassPrefix.size()) == kSuiteClassPrefix;
    case CloseForm::kProcessCheck: {
      const StartedProgramMap::Entry* entry = started.Find(static_cast<std::uint32_t>(window.threadId));
      return entry && entry->processId == static_cast<std::uint32_t>(window.pid);
    }
    case CloseForm::kThreadOnly:
      return true;
    case CloseForm::kNone:
      return false;
  }
  // Reached only when form holds none of the values handled above; the window is then refused.
  return false;
}

bool ActivateStartedProgram(const StartedProgramMap& started, std::string_view className,
                            WindowHandle* last) {
  bool found = false;
  if (started.IsEmpty()) return false;
  for (const WindowInfo& window : EnumerateWindows()) {
    if (window.className != className || !Owned(started, window)) continue;
    RequestActivation(window.handle);
    // Each match overwrites the previous one, so the last in enumeration order remains. Without a
    // match the caller's value is left as it was.
    if (last) *last = window.handle;
    found = true;
  }
  return found;
}

int PostToStartedWindows(const StartedProgramMap& started, CloseForm form, std::uint32_t message,
                         std::int64_t wParam, std::int64_t lParam) {
  if (started.IsEmpty() || form == CloseForm::kNone) return 0;
  int posted = 0;
  for (const WindowInfo& window : EnumerateWindows()) {
    // A window counts only when the post itself succeeded, so the result can be lower than the
    // number of windows that pass the test.
    if (PassesStartedWindowTest(started, window, form) &&
        PostWindowMessage(window.handle, message, wParam, lParam)) {
      ++posted;
    }
  }
  return posted;
}

int CloseStartedWindows(const StartedProgramMap& started, CloseForm form) {
  return PostToStartedWindows(started, form, WM_SYSCOMMAND, SC_CLOSE);
}

}  // namespace qor
