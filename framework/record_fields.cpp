/*
 * Turns record bytes into values and back: integers are stored low byte first, and text goes
 * through Cp932Codec. Reading cuts a field at its first zero before decoding it. WriteText encodes
 * the whole text first, so a text without a CP932 form leaves the record untouched.
 */
#include "framework/record_fields.h"

#include <algorithm>
#include <cstring>

#include "platform/cp932_codec.h"

namespace qor::fields {

void WriteInt16(std::string& record, size_t offset, int16_t value) {
  // The unsigned copy keeps sign bits out of the shift: -2 becomes 0xFFFE, stored as FE FF.
  const auto bits = static_cast<uint16_t>(value);
  record[offset] = static_cast<char>(bits & 0xFF);
  record[offset + 1] = static_cast<char>(bits >> 8);
}

void WriteInt32(std::string& record, size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::string_view RawText(std::string_view record, size_t offset, size_t width) {
  std::string_view field = record.substr(offset, width);
  size_t end = field.find('\0');
  return end == std::string_view::npos ? field : field.substr(0, end);
}

std::string ReadText(std::string_view record, size_t offset, size_t width) {
  return DecodeText(RawText(record, offset, width));
}

std::string DecodeText(std::string_view cp932) { return Cp932Codec::Decode(cp932); }

std::optional<std::string> EncodeForField(std::string_view utf8, size_t width) {
  std::optional<std::string> bytes = Cp932Codec::Encode(utf8);
  if (!bytes) return std::nullopt;
  // width must be at least 1, since 0 would wrap to a huge limit.
  return Cp932Codec::CutBytes(*bytes, width - 1);
}

void PutRaw(std::string& record, size_t offset, size_t width, std::string_view cp932) {
  // Clearing the full width supplies the terminating zero and wipes the tail of a longer earlier
  // text.
  std::memset(record.data() + offset, 0, width);
  std::memcpy(record.data() + offset, cp932.data(), std::min(cp932.size(), width - 1));
}

bool WriteText(std::string& record, size_t offset, size_t width, std::string_view utf8) {
  std::optional<std::string> bytes = EncodeForField(utf8, width);
  if (!bytes) return false;
  PutRaw(record, offset, width, *bytes);
  return true;
}

}  // namespace qor::fields
