#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Record bytes built by hand in the tests, independently of the code under test.
namespace qor::test {

// A zero-filled record built field by field, little-endian, independently of the record
// classes under test. Text copies its bytes as given (CP932 already).
class RecordBytes {
 public:
  explicit RecordBytes(size_t size) : bytes_(size, '\0') {}
  RecordBytes& Byte(size_t offset, int value);
  RecordBytes& Word(size_t offset, int value);
  RecordBytes& Text(size_t offset, const std::string& bytes);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Little-endian 16-bit fields.
inline std::string Le16(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  }
  return bytes;
}

// A little-endian 32-bit field.
inline std::string Le32(int64_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// A zero-filled record with the given bytes at the given offsets.
inline std::string Bytes(size_t size, const std::vector<std::pair<size_t, std::string>>& parts) {
  std::string record(size, '\0');
  for (const auto& [offset, bytes] : parts) record.replace(offset, bytes.size(), bytes);
  return record;
}

// Every byte plus one, the storage form of titles and bodies.
inline std::string ShiftedBytes(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(c + 1);
  return bytes;
}

}  // namespace qor::test
