#pragma once

#include <string_view>

namespace qor {

// Which of the entry form's hour or minute buttons a time checks when its pair is chosen.
struct TimeButtonChoice {
  enum Kind {
    kPreset,  // the button of value: an hour 8..19, a minute 0, 5, .. 55
    kOther,   // その他, with value in its field
    kNone,    // a multiple of 5 outside the buttons: nothing is checked
  };

  static TimeButtonChoice ForHour(int hour);
  // The minute is taken as the signed byte it is stored in.
  static TimeButtonChoice ForMinute(int minute);

  bool operator==(const TimeButtonChoice&) const = default;

  Kind kind = kNone;
  int value = 0;
};

// The number a time label holds: 0 when it is empty, -1 when it holds anything but decimal
// digits (blanks around them aside), the value otherwise (large values stay large).
int ReadTimeLabel(std::string_view text);

}  // namespace qor
