#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "support/temp_folder.h"

// Fixtures of the schedule tests: hand-built record bytes, written independently of the
// code under test, and a clock fixed in Japan time.
namespace qor::test {

// 2025-04-01 09:15:30 in Japan, a Tuesday, day 90 of its year.
inline constexpr std::time_t kTestMoment = 1743466530;

// Fixes the clock at kTestMoment in the zone JST-9 while it lives.
class JapanClock {
 public:
  JapanClock() {
    setenv("TZ", "JST-9", 1);
    tzset();
    Clock::SetForTest(kTestMoment);
  }
  ~JapanClock() { Clock::SetForTest(std::nullopt); }
  JapanClock(const JapanClock&) = delete;
  JapanClock& operator=(const JapanClock&) = delete;
};

inline std::string Le16(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  }
  return bytes;
}

inline std::string Le32(int64_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// A zero-filled record with the given bytes at the given offsets.
inline std::string Bytes(size_t size, const std::vector<std::pair<size_t, std::string>>& parts) {
  std::string record(size, '\0');
  for (const auto& [offset, bytes] : parts) record.replace(offset, bytes.size(), bytes);
  return record;
}

// A schedule record as the schedule entry writes it: kind 1, alarm 2, byte 3 = 2, the
// number, a start stamp of six fields (second, minute, hour, day, month 0-11, year) and a
// title of CP932 bytes stored shifted.
inline std::string ScheduleBytes(int32_t number, std::initializer_list<int> start,
                                 const std::string& cp932Title) {
  std::string shifted = cp932Title;
  for (char& c : shifted) c = static_cast<char>(c + 1);
  return Bytes(512, {{1, "\x01\x02\x02"}, {32, Le32(number)}, {76, Le16(start)}, {112, shifted}});
}

}  // namespace qor::test
