#pragma once

#include <initializer_list>
#include <string>

#include "support/record_bytes.h"

namespace qor::test {

// A post record as the post entry writes it: kind 3, the type, the author, both numbers,
// a written time of nine fields and a title of CP932 bytes stored shifted.
inline std::string PostBytes(int number, int author, std::initializer_list<int> written,
                             const std::string& cp932Title, int type = 2) {
  return Bytes(256, {{1, std::string{'\x03', static_cast<char>(type)}},
                     {12, Le16({author})},
                     {36, Le16({number, number})},
                     {40, Le16(written)},
                     {76, ShiftedBytes(cp932Title)}});
}

}  // namespace qor::test
