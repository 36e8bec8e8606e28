#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_info.h"
#include "platform/window_messages.h"

// Starting the suite's programs from a command-line text, never through a shell.
namespace qor {

// The longest command-line text a starter accepts, in bytes; a longer one starts nothing.
inline constexpr std::size_t kMaxCommandLineBytes = 511;

// The words of a command line, split at each single blank: two blanks give an empty word
// between them, a trailing blank an empty last word. JoinCommandLine undoes it exactly.
std::vector<std::string> SplitCommandLine(std::string_view line);
std::string JoinCommandLine(const std::vector<std::string>& words);

// The running program's command-line text: its arguments after argv[0] joined with single
// blanks ("" when there are none).
std::string CommandLineText(int argc, const char* const* argv);

// Starts the program that the first word names, with any ".exe" (any case) dropped, from
// the starter's program folder only (no PATH search; a word with "/" is refused); the
// other words are its arguments. The child gets the starter's environment and current
// folder plus QOR_SHOW=<showValue>, inherits no descriptor beyond 0-2, and starts with
// default signal handling. Returns the started process, or nullopt when the line is too
// long or holds a NUL byte, the name is refused, or the start failed; nothing is left
// running then.
//
// Each started child is reaped by a small detached thread that waits for exactly its pid,
// so no zombie stays behind while the starter runs. A SIGCHLD handler is not used: it
// would reap QProcess's children and steal their exit statuses; nor a double fork, which
// would fork a threaded Qt process.
std::optional<ProcessIdentity> StartProgram(std::string_view commandLine,
                                            int showValue = SW_SHOWDEFAULT);

// The show value this program was started with: QOR_SHOW as a decimal number, else
// SW_SHOWDEFAULT.
int StartShowValue();

}  // namespace qor
