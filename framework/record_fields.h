#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Byte-level access to the fixed-size records: little-endian signed 16-bit integers and
// zero-terminated CP932 text fields. Readers never look past a field's width.
namespace qor::fields {

// Inline: the loaders call these for every field of every record.
inline int16_t ReadInt16(std::string_view record, size_t offset) {
  const auto lo = static_cast<uint8_t>(record[offset]);
  const auto hi = static_cast<uint8_t>(record[offset + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}
void WriteInt16(std::string& record, size_t offset, int16_t value);
inline int32_t ReadInt32(std::string_view record, size_t offset) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) {
    bits |= uint32_t{static_cast<uint8_t>(record[offset + i])} << (8 * i);
  }
  return static_cast<int32_t>(bits);
}
void WriteInt32(std::string& record, size_t offset, int32_t value);

// The CP932 bytes of a field up to its terminating zero, or the whole width without one.
std::string_view RawText(std::string_view record, size_t offset, size_t width);
// A field's text as UTF-8.
std::string ReadText(std::string_view record, size_t offset, size_t width);
// CP932 field bytes as UTF-8.
std::string DecodeText(std::string_view cp932);

// The CP932 form of a UTF-8 text cut to width - 1 bytes at a character boundary, so that a
// terminating zero always fits; nullopt when the text has no CP932 form.
std::optional<std::string> EncodeForField(std::string_view utf8, size_t width);
// Copies CP932 bytes (at most width - 1) into a zero-filled field.
void PutRaw(std::string& record, size_t offset, size_t width, std::string_view cp932);
// EncodeForField + PutRaw; false when the text has no CP932 form.
bool WriteText(std::string& record, size_t offset, size_t width, std::string_view utf8);

}  // namespace qor::fields
