#include "platform/settings_file_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/file_stamp.h"
#include "platform/path_at.h"

namespace qor {

namespace {

// A program reads a handful of settings files: its user settings, the machine's and its own.
constexpr size_t kMaxFiles = 16;

// The stamp with the file's status-change time: a write in place that sets the old
// modification time again (as a copy keeping times does) leaves the stamp as it was, but
// not the change time, which no program can set.
struct Look {
  FileStamp stamp;
  std::int64_t changeSeconds = 0;
  std::int64_t changeNanoseconds = 0;

  static Look Of(const struct stat& st) {
    return {FileStamp::Of(st), st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  }
  bool operator==(const Look&) const = default;
};

struct Entry {
  Look look;
  std::shared_ptr<const std::string> bytes;
  std::uint64_t lookedAtIn = 0;  // the burst whose look found this stamp (0: none)
  std::chrono::steady_clock::time_point lookedAt;
};

// A burst that waits on the user (a box during a start) trusts a look no longer than this.
constexpr auto kBurstTrust = std::chrono::seconds(1);

std::mutex mutex;
std::map<std::string, Entry> entries;
std::atomic<std::uint64_t> lastBurst{0};
// This thread's burst (0 outside one) and how deeply bursts nest on it.
thread_local std::uint64_t burst = 0;
thread_local int burstDepth = 0;

// The whole file in one read sized by its length, and the stamp of what was read. A
// settings file is never written in place (a write replaces it), so the length holds.
std::shared_ptr<const std::string> ReadWhole(const std::string& path, Look* look,
                                             bool* regular) {
  // O_NONBLOCK: a FIFO under the name must not hang a read.
  const int fd = OpenPath(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return nullptr;
  }
  *look = Look::Of(st);
  *regular = S_ISREG(st.st_mode);
  auto bytes = std::make_shared<std::string>(static_cast<size_t>(std::max<off_t>(st.st_size, 0)), '\0');
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return nullptr;
    }
    if (n == 0) break;  // shorter than it was: what is there
    done += static_cast<size_t>(n);
  }
  close(fd);
  bytes->resize(done);
  return bytes;
}

}  // namespace

std::shared_ptr<const std::string> SettingsFileCache::Read(const std::string& path) {
  // A file not yet held is read at once: a status call first would only repeat the read's.
  bool held = false;
  {
    std::lock_guard lock(mutex);
    const auto found = entries.find(path);
    if (found != entries.end() && burst != 0 && found->second.lookedAtIn == burst &&
        std::chrono::steady_clock::now() - found->second.lookedAt < kBurstTrust) {
      return found->second.bytes;
    }
    held = found != entries.end();
  }
  if (held) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      std::lock_guard lock(mutex);
      entries.erase(path);
      return nullptr;
    }
    // stat follows a link where the read refuses one: a link put in place of a file read
    // before names another file, whose stamp differs, so nothing the read would refuse is
    // served.
    std::lock_guard lock(mutex);
    const auto found = entries.find(path);
    if (found != entries.end() && S_ISREG(st.st_mode) && found->second.look == Look::Of(st)) {
      found->second.lookedAtIn = burst;
      found->second.lookedAt = std::chrono::steady_clock::now();
      return found->second.bytes;
    }
  }
  Look read;
  bool regular = false;
  std::shared_ptr<const std::string> bytes = ReadWhole(path, &read, &regular);
  std::lock_guard lock(mutex);
  entries.erase(path);
  if (bytes && regular && read.stamp.Settled()) {
    if (entries.size() >= kMaxFiles) entries.erase(entries.begin());
    entries[path] = {read, bytes, burst, std::chrono::steady_clock::now()};
  }
  return bytes;
}

void SettingsFileCache::Forget(const std::string& path) {
  std::lock_guard lock(mutex);
  entries.erase(path);
}

SettingsFileCache::Burst::Burst() {
  if (burstDepth++ == 0) burst = ++lastBurst;
}

SettingsFileCache::Burst::~Burst() {
  if (--burstDepth == 0) burst = 0;
}

}  // namespace qor
