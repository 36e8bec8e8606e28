#pragma once

#include <string>

namespace qor::test {

// text written times in a row: titles and texts of a chosen byte length.
inline std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace qor::test
