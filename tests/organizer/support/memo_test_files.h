#pragma once

#include <initializer_list>
#include <string>

#include "support/record_bytes.h"

namespace qor::test {

// A memo record as the memo store writes it: type 2, the number as A and B, the six
// fields of the registration time (second, minute, hour, day, month 0-11, years since 1900),
// the title of CP932 bytes stored shifted and the revision count. No update time.
inline std::string MemoBytes(int number, const std::string& cp932Title, int revisions,
                             std::initializer_list<int> registered = {30, 15, 9, 1, 3, 125}) {
  return Bytes(256, {{2, "\x02"},
                     {36, Le16({number, number})},
                     {40, Le16(registered)},
                     {76, ShiftedBytes(cp932Title)},
                     {150, Le16({revisions})}});
}

}  // namespace qor::test
