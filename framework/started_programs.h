#pragma once

#include <cstdint>
#include <string_view>

#include "framework/program_table.h"
#include "framework/started_program_map.h"
#include "platform/window_registry.h"

// Starting the suite's programs, finding the frames of those a document started, and
// closing them. A frame is "ours" only when its thread belongs to a process the document
// started; frames of processes started by anyone else are never touched.
namespace qor {

// Starts the command line ("QorMail QorConnect …") as a new process and records it. False
// when nothing started (line too long, program missing); nothing is recorded then.
bool StartChildProgram(StartedProgramMap& started, std::string_view commandLine,
                       int showValue = SW_SHOWDEFAULT);

// The frame passes the ownership test and the test of the form.
bool PassesStartedWindowTest(const StartedProgramMap& started, const WindowInfo& window,
                             CloseForm form);

// Asks every frame of that exact class that a started process created to restore itself and
// come to the front. True when at least one was; *last (when given) gets the last one.
bool ActivateStartedProgram(const StartedProgramMap& started, std::string_view className,
                            WindowHandle* last = nullptr);

// Posts the message to every started frame that passes the form's test; the number posted.
int PostToStartedWindows(const StartedProgramMap& started, CloseForm form, std::uint32_t message,
                         std::int64_t wParam = 0, std::int64_t lParam = 0);

// CloseStartedWindowsProc over all frames: WM_SYSCOMMAND / SC_CLOSE, posted, not waited for.
int CloseStartedWindows(const StartedProgramMap& started, CloseForm form);

}  // namespace qor
