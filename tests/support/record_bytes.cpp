/*
 * Writes fields in place and returns the record for chaining; Word is two Byte calls, so 0x1234 is
 * stored as 34 12.
 */
#include "support/record_bytes.h"

namespace qor::test {

RecordBytes& RecordBytes::Byte(size_t offset, int value) {
  bytes_.at(offset) = static_cast<char>(value & 0xFF);
  return *this;
}

RecordBytes& RecordBytes::Word(size_t offset, int value) {
  Byte(offset, value);
  return Byte(offset + 1, value >> 8);
}

RecordBytes& RecordBytes::Text(size_t offset, const std::string& bytes) {
  bytes_.replace(offset, bytes.size(), bytes);
  return *this;
}

}  // namespace qor::test
