#include "framework/lock_file.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <chrono>
#include <ctime>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/path_at.h"
#include "platform/paths.h"
#include "platform/process_info.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr int kLockTests = 1000;
constexpr auto kTestPause = std::chrono::milliseconds(2);
// A lock that stays is looked at for a creator that is gone at the first test and then
// every so many tests: each look costs an open and a read, on a share round trips.
constexpr int kLeftLockCheckEvery = 100;
// Another machine's lock (or one that names no creator) is taken for left behind only
// after this long, far longer than any compaction runs.
constexpr std::time_t kForeignLockAge = 10 * 60;
// More than a locker's text and its creator line ever take.
constexpr size_t kLockReadBytes = 512;
constexpr std::string_view kLineEnd = "\r\n";

enum class Creation { kCreated, kPresent, kFailed };

// Who makes a lock: host name, process id and the process's start time, which tells it
// from a later process of that id. Made once per process (a forked child makes its own).
const std::string& CreatorLine() {
  static int madeFor = 0;
  static std::string line;
  if (const int pid = static_cast<int>(getpid()); pid != madeFor) {
    const ProcessIdentity self = CurrentProcess();
    line = HostName() + " " + std::to_string(self.pid) + " " + std::to_string(self.startTime) +
           std::string(kLineEnd);
    madeFor = pid;
  }
  return line;
}

// The locker's text (what peers read) on the first line, then the creator line.
std::string LockContents(const std::string& text) {
  return text + std::string(kLineEnd) + CreatorLine();
}

template <class Number>
bool ParseNumber(std::string_view text, Number* value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size();
}

struct LockCreator {
  std::string_view host;
  int pid = 0;
  std::uint64_t startTime = 0;
};

// The creator line of a lock's contents; nullopt for a lock without one (a peer's, or one
// read before its creator wrote it).
std::optional<LockCreator> CreatorOf(std::string_view contents) {
  const size_t first = contents.find(kLineEnd);
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view line = contents.substr(first + kLineEnd.size());
  const size_t end = line.find(kLineEnd);
  if (end == std::string_view::npos) return std::nullopt;
  line = line.substr(0, end);
  const size_t blank = line.find(' ');
  const size_t second = blank == std::string_view::npos ? blank : line.find(' ', blank + 1);
  LockCreator creator;
  if (second == std::string_view::npos || blank == 0 ||
      !ParseNumber(line.substr(blank + 1, second - blank - 1), &creator.pid) ||
      !ParseNumber(line.substr(second + 1), &creator.startTime) || creator.pid <= 0) {
    return std::nullopt;
  }
  creator.host = line.substr(0, blank);
  return creator;
}

bool IsLeftBehind(std::string_view contents, std::time_t written) {
  const std::optional<LockCreator> creator = CreatorOf(contents);
  if (creator && creator->host == HostName()) {
    return !IsProcessAlive(creator->pid, creator->startTime);
  }
  return Clock::Now() - written > kForeignLockAge;
}

// Deletes the lock at path when its creator is gone. It is held exclusively while it is
// looked at, so that of several waiters only one removes it, and only that very file.
bool RemoveLeftLock(const std::string& path) {
  SharedFile held;
  if (!held.Open(path, kModeReadWrite | kShareExclusive)) return false;
  std::string contents(kLockReadBytes, '\0');
  const int64_t read = held.ReadAt(contents.data(), contents.size(), 0);
  if (read < 0) return false;
  contents.resize(static_cast<size_t>(read));
  return IsLeftBehind(contents, held.LastWriteTime()) && DeleteHeldFile(held);
}

Creation CreateLock(const std::string& lockPath, const std::string& contents) {
  int error = kErrorNone;
  // The exclusive creation is itself the test: it never replaces a lock made meanwhile.
  if (CreateFileWithBytes(lockPath, contents, &error)) return Creation::kCreated;
  if (error == kErrorPathNotFound && CreateSharedFolder(FolderOf(lockPath)) &&
      CreateFileWithBytes(lockPath, contents, &error)) {
    return Creation::kCreated;
  }
  return error == kErrorFileExists ? Creation::kPresent : Creation::kFailed;
}

void ShowLockMessage(const std::string& text) {
  ShowAppMessage(text, MessageButtons::kOk, MessageIcon::kWarning);
}

}  // namespace

bool CLockFile::AcquireLockFile(const std::string& lockPath, const std::string& text) {
  lockPath_ = lockPath;
  folder_ = FolderOf(lockPath);
  const std::string contents = LockContents(text);
  bool pause = false;
  for (int test = 0; test < kLockTests; ++test) {
    if (pause) std::this_thread::sleep_for(kTestPause);
    switch (CreateLock(lockPath, contents)) {
      case Creation::kCreated:
        return true;
      case Creation::kPresent:
        // A lock just removed as left behind is created again at once.
        pause = test % kLeftLockCheckEvery != 0 || !RemoveLeftLock(lockPath);
        continue;
      case Creation::kFailed:
        ShowLockMessage("ロックファイルの作成に失敗しました！！");
        return false;
    }
  }
  ShowLockMessage(lockPath + " タイムオーバ！！");
  return false;
}

bool CLockFile::ReleaseLockFile() {
  // Without asking who holds it: a waiter only looks at it.
  if (UnlinkPath(lockPath_)) return true;
  const int err = errno;
  if (err == ENOENT) return true;
  ShowLockMessage(lockPath_ + " ロックファイルの削除に失敗しました：" +
                  std::to_string(Win32ErrorFromErrno(err)));
  return false;
}

}  // namespace qor
