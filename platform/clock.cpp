#include "platform/clock.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace qor {
namespace {

constexpr std::time_t kUnset = -1;
std::atomic<std::time_t> fixedMoment{kUnset};

// The distance from the real clock to the moment QOR_NOW named, read once per process.
std::time_t EnvironmentOffset() {
  static const std::time_t offset = [] {
    const char* text = std::getenv("QOR_NOW");
    if (text == nullptr || *text == '\0') return std::time_t{0};
    errno = 0;
    char* end = nullptr;
    const long long moment = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || moment < 0) return std::time_t{0};
    return static_cast<std::time_t>(moment) - std::time(nullptr);
  }();
  return offset;
}

}  // namespace

std::time_t Clock::Now() {
  const std::time_t fixed = fixedMoment.load(std::memory_order_relaxed);
  if (fixed != kUnset) return fixed;
  return std::time(nullptr) + EnvironmentOffset();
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
