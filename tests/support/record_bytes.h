#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Record bytes built by hand in the tests, independently of the code under test.
namespace qor::test {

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
