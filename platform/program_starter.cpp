/*
 * Turns a command-line text into a running child process and, in the started program, reads back
 * the show value it was given. StartProgram splits the text, maps the first word to a path in the
 * program folder, builds the argument and environment arrays, spawns, records the child's start
 * time and only then hands the pid to a background reaper. The show value travels in one
 * environment variable, written by ChildEnvironment and read by StartShowValue, so both sides must
 * agree on its name and decimal form.
 */
#include "platform/program_starter.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/folders.h"
#include "platform/text_split.h"

extern char** environ;

namespace qor {
namespace {

// StartShowValue passes data() to getenv as a C string, which works because the view covers a
// whole literal with its terminating NUL.
constexpr std::string_view kShowVariable = "QOR_SHOW";

// Drops one suffix, then checks what is left, so ".exe" becomes empty and "...exe" becomes "..",
// and both are refused with an empty result.
std::string ProgramName(std::string word) {
  constexpr std::string_view kExe = ".exe";
  if (word.size() >= kExe.size() &&
      strncasecmp(word.c_str() + word.size() - kExe.size(), kExe.data(), kExe.size()) == 0) {
    word.resize(word.size() - kExe.size());
  }
  if (word.empty() || word == "." || word == ".." || word.find('/') != std::string::npos) {
    return {};
  }
  return word;
}

std::vector<std::string> ChildEnvironment(int showValue) {
  std::vector<std::string> env;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    // The size test keeps the index of the '=' check in range; that check lets a longer name such
    // as QOR_SHOWX pass through.
    if (text.size() > kShowVariable.size() && text.substr(0, kShowVariable.size()) == kShowVariable &&
        text[kShowVariable.size()] == '=') {
      continue;
    }
    env.emplace_back(text);
  }
  env.push_back(std::string(kShowVariable) + "=" + std::to_string(showValue));
  return env;
}

// The pointers reach into the strings themselves, so texts must outlive the result and stay
// unchanged while it is in use. The closing null marks the end of the array for the spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
 public:
  SpawnSetup() {
    ok_ = posix_spawnattr_init(&attr_) == 0;
    if (!ok_) return;
    attrReady_ = true;
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    if (!ok_) return;
    actionsReady_ = true;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // A signal mask and ignored signals survive an exec, so both are reset here; the two sets take
    // effect only through the flags.
    ok_ = posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
          posix_spawnattr_setsigdefault(&attr_, &all) == 0 &&
          posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
          posix_spawn_file_actions_addclosefrom_np(&actions_, 3) == 0;
  }
  ~SpawnSetup() {
    if (actionsReady_) posix_spawn_file_actions_destroy(&actions_);
    if (attrReady_) posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  bool ok() const { return ok_; }
  const posix_spawnattr_t* attr() const { return &attr_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attr_;
  posix_spawn_file_actions_t actions_;
  // Record how far the constructor got, so that the destructor destroys only what was initialised.
  bool attrReady_ = false;
  bool actionsReady_ = false;
  bool ok_ = false;
};

void ReapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      // Retries only when a signal interrupts the wait; any other error ends the thread.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until the starter ends.
  }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  for (std::string_view word : SplitAtEach(line, ' ')) words.emplace_back(word);
  return words;
}

std::string JoinCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (size_t i = 0; i < words.size(); ++i) {
    // Tests the index, not whether line is empty, so an empty first word keeps its blank: {"",
    // "a"} gives " a".
    if (i > 0) line += ' ';
    line += words[i];
  }
  return line;
}

std::string CommandLineText(int argc, const char* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return JoinCommandLine(words);
}

std::optional<ProcessIdentity> StartProgram(std::string_view commandLine, int showValue) {
  // Arguments are passed as C strings, so a NUL would silently cut a word short.
  if (commandLine.size() > kMaxCommandLineBytes ||
      commandLine.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::vector<std::string> args = SplitCommandLine(commandLine);
  const std::string name = ProgramName(args.front());
  if (name.empty()) return std::nullopt;
  const std::string path = ProgramFolder() + "/" + name;
  args.front() = path;
  std::vector<std::string> env = ChildEnvironment(showValue);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);

  SpawnSetup setup;
  if (!setup.ok()) return std::nullopt;
  pid_t pid = 0;
  // posix_spawn returns the error number itself, not -1 with errno.
  if (posix_spawn(&pid, path.c_str(), setup.actions(), setup.attr(), argv.data(), envp.data()) != 0) {
    return std::nullopt;
  }
  // Read before the reaper may remove the process, even if it ended at once.
  ProcessIdentity started{static_cast<int>(pid), static_cast<int>(pid),
                          ProcessStartTime(pid).value_or(0)};
  ReapInBackground(pid);
  return started;
}

int StartShowValue() {
  const char* text = std::getenv(kShowVariable.data());
  if (!text || !*text) return SW_SHOWDEFAULT;
  int value = 0;
  const char* end = text + std::strlen(text);
  // The whole text must be a number that fits an int: "5" gives 5, while "5x", " 5" and an
  // overflowing value give the default.
  auto [stop, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && stop == end ? value : SW_SHOWDEFAULT;
}

}  // namespace qor
