#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A loader timed against the least its job needs, a plain read of the same files, in the
// same run. The iteration time is the loader's; the counter "ratio" is loader / plain read.
namespace qor::bench {

// kWarm reads from the page cache, the best case; kCold drops the files' cached pages before
// each side, so both read from the disk, as every load from a network share reads the wire.
enum class Cache { kWarm, kCold };

// Drops the cached pages of path; the file must be written back first, or its dirty pages stay.
inline void DropCachedPages(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

// Reads a file whole into buffer with plain system calls; the bytes read.
inline size_t PlainRead(const std::string& path, std::string& buffer) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t total = 0;
  for (ssize_t n; (n = read(fd, buffer.data() + total, buffer.size() - total)) > 0;) {
    total += static_cast<size_t>(n);
  }
  close(fd);
  return total;
}

// load returns false when it failed; release, untimed, frees what it loaded. The sides take
// turns going first. Use with UseManualTime().
inline void MeasureAgainstPlainRead(benchmark::State& state, const std::function<bool()>& load,
                                    const std::function<void()>& release,
                                    const std::vector<std::string>& files, size_t bufferBytes,
                                    Cache cache = Cache::kWarm) {
  std::string buffer(bufferBytes, '\0');
  double loadSeconds = 0, plainSeconds = 0;
  const auto drop = [&] {
    if (cache == Cache::kCold) {
      for (const std::string& file : files) DropCachedPages(file);
    }
  };
  bool loadFirst = true;
  for (auto _ : state) {
    // The two sides alternate which goes first, so neither always finds the other's traces.
    double seconds = 0, plain = 0;
    for (int side = 0; side < 2; ++side) {
      drop();
      const auto start = std::chrono::steady_clock::now();
      if ((side == 0) == loadFirst) {
        if (!load()) {
          state.SkipWithError("load failed");
          return;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        release();
      } else {
        size_t bytes = 0;
        for (const std::string& file : files) bytes += PlainRead(file, buffer);
        benchmark::DoNotOptimize(bytes);
        plain = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    }
    loadFirst = !loadFirst;
    loadSeconds += seconds;
    plainSeconds += plain;
    state.SetIterationTime(seconds);
  }
  state.counters["ratio"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
}

}  // namespace qor::bench
