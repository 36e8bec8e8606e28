#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace qor {

// A time as a list record holds it in memory: full year and month 1-12. The default is
// what an unset stored time reads as (1900, month 1, day 0, the rest 0).
struct ListTime {
  int16_t year = 1900;
  int16_t month = 1;
  int16_t day = 0;
  int16_t hour = 0;
  int16_t minute = 0;
  int16_t second = 0;
  int16_t weekday = 0;
  int16_t yearday = 0;
  int16_t dst = 0;

  bool operator==(const ListTime&) const = default;
};

// The 18-byte time of the records: nine signed 16-bit little-endian fields in the order of
// the C library's local-time breakdown. All zero means "not set".
struct StoredTime {
  static constexpr size_t kSize = 18;

  int16_t second = 0;
  int16_t minute = 0;
  int16_t hour = 0;
  int16_t day = 0;       // 1-31
  int16_t month = 0;     // 0-11
  int16_t years = 0;     // since 1900
  int16_t weekday = 0;   // 0 = Sunday
  int16_t yearday = 0;   // 0-365
  int16_t dst = 0;

  bool operator==(const StoredTime&) const = default;
  bool IsUnset() const { return *this == StoredTime{}; }

  // bytes holds at least kSize bytes.
  static StoredTime Unpack(std::string_view bytes);
  // Writes kSize bytes at offset of record.
  void PackInto(std::string& record, size_t offset) const;

  static StoredTime FromTm(const std::tm& tm);
  std::tm ToTm() const;
  // The local-time breakdown of the given moment.
  static StoredTime LocalTime(std::time_t moment);

  ListTime ToListTime() const;
  static StoredTime FromListTime(const ListTime& time);
};

}  // namespace qor
