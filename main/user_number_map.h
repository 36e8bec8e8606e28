#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// count.qor: one byte per user number, 1 when the number has been handed out.
namespace qor {

class UserNumberMap {
 public:
  static constexpr size_t kSize = 1000;
  static constexpr int kHighestNumber = 999;

  // The bytes of a map file; a short one counts its missing bytes as free.
  explicit UserNumberMap(std::string_view bytes = {});

  bool IsTaken(int number) const;
  void Take(int number);
  // The lowest number 1..999 that is not taken, or 0 when every one is.
  int LowestFree() const;

  // Exactly kSize bytes, as the file is written.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace qor
