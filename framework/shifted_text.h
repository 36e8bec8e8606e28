#pragma once

#include <string>
#include <string_view>

namespace qor {

// The storage form of bodies, titles, messages and chat text: every byte plus the shift
// value (modulo 256) on writing, minus it on reading. Not encryption.
class ShiftedText {
 public:
  static constexpr unsigned char kShiftValue = 1;

  // Whole buffers, every byte.
  static void Shift(std::string& bytes);
  static void Unshift(std::string& bytes);
  static std::string Shifted(std::string_view bytes);
  static std::string Unshifted(std::string_view bytes);

  // A title field: the bytes up to, not including, its terminating zero (the whole
  // field when it has none).
  static void ShiftField(char* field, size_t width);
  static void UnshiftField(char* field, size_t width);
};

}  // namespace qor
