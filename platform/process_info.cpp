/*
 * Identifies processes through /proc/<pid>/stat, read afresh for each question, so an answer holds
 * only for the moment of reading. The host name is asked of the system separately.
 */
#include "platform/process_info.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace qor {
namespace {

struct ProcStat {
  char state = 0;
  std::uint64_t startTime = 0;
};

// The command name in field 2 may hold blanks and ")", so fields are counted after the
// last ")".
std::optional<ProcStat> ReadProcStat(int pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  if (!in) return std::nullopt;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // What follows the last ")" starts at field 3: from "7 (a) b) S 1" the first word read is "S".
  std::istringstream fields(text.substr(close + 1));
  ProcStat stat;
  std::string field;
  // Field 3 is the state, field 22 the start time.
  for (int number = 3; number <= 22 && fields >> field; ++number) {
    if (number == 3) stat.state = field.empty() ? 0 : field[0];
    if (number == 22) {
      auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), stat.startTime);
      // The whole field must be a number that fits; a partly parsed one counts as no process.
      if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
      return stat;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> ProcessStartTime(int pid) {
  auto stat = ReadProcStat(pid);
  if (!stat) return std::nullopt;
  return stat->startTime;
}

ProcessIdentity CurrentProcess() {
  const int pid = static_cast<int>(getpid());
  // An unreadable start time becomes 0, which IsProcessAlive takes as matching on the pid alone.
  return {pid, pid, ProcessStartTime(pid).value_or(0)};
}

std::string HostName() {
  char name[256] = {};
  // The byte held back stays zero, so a name cut short still ends.
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

bool IsProcessAlive(int pid, std::uint64_t startTime) {
  auto stat = ReadProcStat(pid);
  if (!stat || stat->state == 'Z' || stat->state == 'X') return false;
  // With 5000 recorded, a process now showing 9100 under the same pid is a later one.
  return startTime == 0 || stat->startTime == startTime;
}

}  // namespace qor
