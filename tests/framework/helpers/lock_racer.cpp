// Takes and releases a lock file many times. While holding it, checks that nobody else does:
// the sentinel must be creatable exclusively and the lock must begin with this racer's text.
// All racers start together once the start file appears, so that their first tests collide.
// Exit codes: 0 fine, 1 overlap seen, 2 lock not obtained, 3 lock not released, 4 no start.
#include <fcntl.h>
#include <unistd.h>

#include <sched.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "framework/lock_file.h"
#include "framework/retry_file.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace {

std::string ReadLock(const std::string& path) {
  qor::SharedFile file;
  std::string text;
  // Retried: a waiter may hold the lock for a moment while it looks whether its creator runs.
  if (!qor::OpenWithRetry(file, path, qor::kModeRead | qor::kShareDenyWrite) ||
      !file.ReadAll(&text)) {
    return {};
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 64;
  const std::string lockPath = argv[1];
  const std::string sentinel = argv[2];
  const int rounds = std::atoi(argv[3]);
  const std::string text = argv[4];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!qor::FileExists(argv[5])) {
    if (std::chrono::steady_clock::now() > deadline) return 4;
    sched_yield();
  }
  int result = 0;
  for (int round = 0; round < rounds && result == 0; ++round) {
    qor::CLockFile lock;
    if (!lock.AcquireLockFile(lockPath, text)) return 2;
    const int fd = open(sentinel.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0 || ReadLock(lockPath).rfind(text + "\r\n", 0) != 0) result = 1;
    usleep(200);  // hold it for a moment so that others find it present
    if (fd >= 0) {
      close(fd);
      unlink(sentinel.c_str());
    }
    if (!lock.ReleaseLockFile()) return 3;
  }
  return result;
}
