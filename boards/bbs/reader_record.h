#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace qor {

// One entry of a post's reader log bbs%04d.chk: who read it first when (local time).
// 32 bytes: user number, year - 1900 (16-bit each), month 0-11, day, hour, minute,
// second (bytes), 23 zero bytes.
class ReaderRecord {
 public:
  static constexpr size_t kSize = 32;

  ReaderRecord() = default;
  // record holds kSize bytes; a stored year below 1900 gets 1900 added.
  explicit ReaderRecord(std::string_view record);
  // The entry of a reader at that local time.
  ReaderRecord(int16_t reader, const std::tm& local);

  std::string Pack() const;
  // "%04d/%02d/%02d %02d:%02d:%02d"
  std::string GetReadTimeText() const;

  int16_t userNumber = 0;
  int16_t year = 0;     // full year
  uint8_t month = 0;    // 1-12
  uint8_t day = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
};

}  // namespace qor
