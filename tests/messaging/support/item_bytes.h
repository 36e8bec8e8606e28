#pragma once

#include <string>

#include "support/record_bytes.h"

// List records of the item lists built by hand, independently of ListRecord.
namespace qor::test {

// The written time of every hand-built item: 2024/06/15 09:30:00, a Saturday.
inline const std::string kItemWrittenAt = Le16({0, 30, 9, 15, 5, 124, 6, 166, 0});
// The read time the item lists write at JapanClock's moment (QOR_NOW 1743466530 in JST-9):
// 2025/04/01 09:15:30, the day of the week, day of the year and daylight flag left 0.
inline const std::string kItemReadAt = Le16({30, 15, 9, 1, 3, 125, 0, 0, 0});

struct ItemBytes {
  int state = 0, kind = 2, type = 2, peer = 0;
  std::string name;  // ASCII
  int a = 0, b = 0;
  std::string title;  // ASCII, shifted on disk for types 2 and 3
  std::string readTime = std::string(18, '\0');

  std::string Bytes() const {
    const std::string stored = type == 2 || type == 3 ? ShiftedBytes(title) : title;
    return qor::test::Bytes(256, {{0, std::string{char(state), char(kind), char(type)}},
                                  {12, Le16({peer})}, {14, name}, {36, Le16({a, b})},
                                  {40, kItemWrittenAt}, {58, readTime}, {76, stored}});
  }
};

}  // namespace qor::test
