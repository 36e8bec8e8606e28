#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qor {

// A 16-bit counter file: two bytes holding the last number handed out. The exclusive
// open is the only thing that keeps two PCs from handing out the same number.
class SerialNumberFile {
 public:
  static constexpr int16_t kLimit = 9999;

  // Whether a number still names an item of the counter's folder (its files exist).
  using NumberInUse = std::function<bool(int16_t number)>;

  SerialNumberFile() = default;
  virtual ~SerialNumberFile() = default;

  // The next number of the counter at path, 1..kLimit, or 0 when none could be handed
  // out (held by another program for all retries, access denied, write failed). A missing
  // file is created exclusively holding 1; a missing folder is created first.
  int16_t NextCounterValue(const std::string& path);

  // The same, skipping every number whose item is still there (inUse, asked while the
  // counter is held): the counter keeps the number handed out. After one full cycle of
  // numbers in use nothing is handed out, the counter stays as it was, the result is 0
  // and NumbersUsedUp() tells so.
  int16_t NextFreeCounterValue(const std::string& path, const NumberInUse& inUse);

  int16_t Number() const { return number_; }
  const std::string& Path() const { return path_; }
  // The last call found every number in use.
  bool NumbersUsedUp() const { return usedUp_; }

 private:
  int16_t number_ = 0;
  bool usedUp_ = false;
  std::string path_;
};

}  // namespace qor
