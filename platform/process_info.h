#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A process as the suite records it: pid plus the start time that tells it from a later
// process that got the same pid.
namespace qor {

struct ProcessIdentity {
  int pid = 0;
  int threadId = 0;            // a program's primary thread: equal to pid
  std::uint64_t startTime = 0; // clock ticks after boot (/proc/<pid>/stat field 22)
};

// Start time of a live or not yet reaped process; nullopt when there is no such process.
std::optional<std::uint64_t> ProcessStartTime(int pid);

// The running process.
ProcessIdentity CurrentProcess();

// This machine's host name ("" when it cannot be read).
std::string HostName();

// True while the process runs (a zombie has ended) and, when startTime is not 0, has that
// start time.
bool IsProcessAlive(int pid, std::uint64_t startTime = 0);

}  // namespace qor
