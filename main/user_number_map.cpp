/*
 * Keeps a 1000-byte table indexed by user number, from which the lowest free number can be found
 * and then marked as taken.
 */
#include "main/user_number_map.h"

namespace qor {

UserNumberMap::UserNumberMap(std::string_view bytes)
    : bytes_(bytes.substr(0, kSize)) {
  // Pads short or empty input, so that every index up to 999 exists.
  bytes_.resize(kSize, '\0');
}

bool UserNumberMap::IsTaken(int number) const {
  return number >= 1 && number <= kHighestNumber && bytes_[static_cast<size_t>(number)] == 1;
}

void UserNumberMap::Take(int number) {
  if (number >= 1 && number <= kHighestNumber) bytes_[static_cast<size_t>(number)] = 1;
}

int UserNumberMap::LowestFree() const {
  for (int number = 1; number <= kHighestNumber; ++number) {
    if (!IsTaken(number)) return number;
  }
  return 0;
}

}  // namespace qor
