#pragma once

#include <string>
#include <variant>

#include "main/launcher_entry.h"

// The four numbers of the rectangle dialog as typed: each a whole number from 0 up to the
// largest one a launcher file stores.
namespace qor {

class MenuRectForm {
 public:
  enum Control : int { kLeftId = 1017, kTopId = 1019, kRightId = 1018, kBottomId = 1020 };
  static constexpr int kLargest = 32767;

  struct Failure {
    int controlId;  // the edit to correct
    std::string message;
  };

  void Set(const LauncherEntry::Rect& rect);
  // The rectangle, or the first edit (left, top, right, bottom) that holds no such number.
  std::variant<LauncherEntry::Rect, Failure> Check() const;

  std::string left, top, right, bottom;
};

}  // namespace qor
