#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace qor {

// A counter file: the last number handed out, little-endian, counting 1 to its limit and
// then 1 again. The exclusive open, held from the read to the write, is the only thing
// that keeps two PCs from handing out the same number. The counters of items, attachments,
// groups, posts and memos are two bytes up to kLimit; the schedule counter schnum.qor is the
// four-byte form with its own limit.
class SerialNumberFile {
 public:
  static constexpr int16_t kLimit = 9999;

  // A counter's width in bytes (2 or 4) and its highest number.
  struct Form {
    size_t width;
    int32_t limit;
  };
  static constexpr Form kShortForm{2, kLimit};

  // Whether a number still names an item of the counter's folder (its files exist).
  using NumberInUse = std::function<bool(int32_t number)>;

  SerialNumberFile() = default;
  explicit SerialNumberFile(Form form) : form_(form) {}
  virtual ~SerialNumberFile() = default;

  // The next number of the counter at path, 1..limit, or 0 when none could be handed out
  // (held by another program for all retries, access denied, write failed). A missing
  // file is created exclusively holding 1; a missing folder is created first.
  int32_t NextCounterValue(const std::string& path);

  // The same, skipping every number whose item is still there (inUse, asked while the
  // counter is held): the counter keeps the number handed out. After one full cycle of
  // numbers in use nothing is handed out, the counter stays as it was, the result is 0
  // and NumbersUsedUp() tells so.
  int32_t NextFreeCounterValue(const std::string& path, const NumberInUse& inUse);

  int32_t Number() const { return number_; }
  const std::string& Path() const { return path_; }
  // The last call found every number in use.
  bool NumbersUsedUp() const { return usedUp_; }

 private:
  int32_t Following(int32_t number) const;

  Form form_ = kShortForm;
  int32_t number_ = 0;
  bool usedUp_ = false;
  std::string path_;
};

}  // namespace qor
