/*
 * Decides which hour or minute button stands for a time, and reads a number back from a time
 * label.
 */
#include "boards/whereabouts/time_button_choice.h"

#include <cstdint>

namespace qor {
namespace {

constexpr int kFirstHourButton = 8, kLastHourButton = 19;
constexpr int kMinuteStep = 5, kLastMinuteButton = 55;
constexpr int kLargeValue = 1000000;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

TimeButtonChoice TimeButtonChoice::ForHour(int hour) {
  if (hour >= kFirstHourButton && hour <= kLastHourButton) return {kPreset, hour};
  return {kOther, hour};
}

TimeButtonChoice TimeButtonChoice::ForMinute(int minute) {
  // The cast wraps as a signed byte: 200 becomes -56, no multiple of 5, and goes to the free
  // field; 251 becomes -5 and checks nothing, as does 60.
  const int m = static_cast<int8_t>(minute);
  if (m % kMinuteStep != 0) return {kOther, m};
  if (m >= 0 && m <= kLastMinuteButton) return {kPreset, m};
  return {kNone, m};
}

int ReadTimeLabel(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    // Growth stops at seven digits, so the value cannot overflow; 12345678 reads as 1234567, yet
    // later characters are still checked for being digits.
    if (value < kLargeValue) value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace qor
