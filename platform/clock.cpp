#include "platform/clock.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace qor {
namespace {

constexpr std::time_t kUnset = -1;
std::atomic<std::time_t> fixedMoment{kUnset};

// QOR_NOW as read once per process: a fixed moment, or ("+" after it) the distance from the
// real clock to a moment from which the clock runs on.
struct EnvironmentClock {
  bool set = false;
  bool runs = false;
  std::time_t moment = 0;  // fixed: the moment; running: the offset
};

const EnvironmentClock& FromEnvironment() {
  static const EnvironmentClock clock = [] {
    EnvironmentClock result;
    const char* text = std::getenv("QOR_NOW");
    if (text == nullptr || *text == '\0') return result;
    errno = 0;
    char* end = nullptr;
    const long long moment = std::strtoll(text, &end, 10);
    const bool runs = *end == '+';
    if (errno != 0 || end == text || *(end + (runs ? 1 : 0)) != '\0' || moment < 0) return result;
    result.set = true;
    result.runs = runs;
    result.moment = runs ? static_cast<std::time_t>(moment) - std::time(nullptr)
                         : static_cast<std::time_t>(moment);
    return result;
  }();
  return clock;
}

}  // namespace

std::time_t Clock::Now() {
  const std::time_t fixed = fixedMoment.load(std::memory_order_relaxed);
  if (fixed != kUnset) return fixed;
  const EnvironmentClock& environment = FromEnvironment();
  if (!environment.set) return std::time(nullptr);
  return environment.runs ? std::time(nullptr) + environment.moment : environment.moment;
}

std::tm Clock::LocalNow() {
  const std::time_t now = Now();
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

void Clock::SetForTest(std::optional<std::time_t> moment) {
  fixedMoment.store(moment.value_or(kUnset), std::memory_order_relaxed);
}

}  // namespace qor
