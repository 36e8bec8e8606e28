#pragma once

#include <cstdint>
#include <string>

namespace qor {

// A 16-bit counter file: two bytes holding the last number handed out. The exclusive
// open is the only thing that keeps two PCs from handing out the same number.
class SerialNumberFile {
 public:
  static constexpr int16_t kLimit = 9999;

  SerialNumberFile() = default;
  virtual ~SerialNumberFile() = default;

  // The next number of the counter at path, 1..kLimit, or 0 when none could be handed
  // out (held by another program for all retries, access denied, write failed). A missing
  // file is created exclusively holding 1; a missing folder is created first.
  int16_t NextCounterValue(const std::string& path);

  int16_t Number() const { return number_; }
  const std::string& Path() const { return path_; }

 private:
  int16_t number_ = 0;
  std::string path_;
};

}  // namespace qor
