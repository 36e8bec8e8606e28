/*
 * Shifts stored text by adding a constant to each byte, and undoes it by adding the complement.
 * The string forms treat the whole buffer, the field forms only the text before the terminating
 * zero.
 */
#include "framework/shifted_text.h"

namespace qor {
namespace {

void AddToBytes(char* bytes, size_t count, unsigned char delta) {
  for (size_t i = 0; i < count; ++i) {
    // The cast back to one byte wraps the sum: 0xFF plus 1 gives 0x00.
    bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) + delta);
  }
}

size_t FieldLength(const char* field, size_t width) {
  size_t length = 0;
  while (length < width && field[length] != '\0') ++length;
  return length;
}

// -1 becomes 255, and adding 255 modulo 256 takes 1 away.
constexpr unsigned char kUnshiftDelta = static_cast<unsigned char>(-ShiftedText::kShiftValue);

}  // namespace

void ShiftedText::Shift(std::string& bytes) { AddToBytes(bytes.data(), bytes.size(), kShiftValue); }

void ShiftedText::Unshift(std::string& bytes) {
  AddToBytes(bytes.data(), bytes.size(), kUnshiftDelta);
}

std::string ShiftedText::Shifted(std::string_view bytes) {
  std::string out(bytes);
  Shift(out);
  return out;
}

std::string ShiftedText::Unshifted(std::string_view bytes) {
  std::string out(bytes);
  Unshift(out);
  return out;
}

void ShiftedText::ShiftField(char* field, size_t width) {
  AddToBytes(field, FieldLength(field, width), kShiftValue);
}

void ShiftedText::UnshiftField(char* field, size_t width) {
  // The terminating zero is left out, as unshifting would turn it into 0xFF.
  AddToBytes(field, FieldLength(field, width), kUnshiftDelta);
}

}  // namespace qor
