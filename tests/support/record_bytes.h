#pragma once

#include <cstddef>
#include <string>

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

}  // namespace qor::test
