#include "boards/bbs/post_expiry.h"

#include <cstdlib>

namespace qor {
namespace {

constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  return month == 2 && IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
}

PostExpiry Refused(const char* message, PostExpiry::Field field) {
  PostExpiry expiry;
  expiry.message = message;
  expiry.field = field;
  return expiry;
}

}  // namespace

PostExpiry PostExpiry::Check(const std::string& yearText, const std::string& monthText,
                             const std::string& dayText) {
  const int year = std::atoi(yearText.c_str());
  const int month = std::atoi(monthText.c_str());
  const int day = std::atoi(dayText.c_str());
  PostExpiry expiry;
  if (year == 0 && month == 0 && day == 0) {
    expiry.valid = true;
    return expiry;
  }
  using Field = PostExpiry::Field;
  // A partial date sends the caret to its first missing text.
  if (year == 0) return Refused(kExpiryInvalidMessage, Field::kYear);
  if (month == 0) return Refused(kExpiryInvalidMessage, Field::kMonth);
  if (day == 0) return Refused(kExpiryInvalidMessage, Field::kDay);
  if (month < 0 || month > 12) return Refused(kExpiryMonthMessage, Field::kMonth);
  // A two-digit year would be stored as typed and expire at once.
  if (year < 1000 || year > 9999) return Refused(kExpiryInvalidMessage, Field::kYear);
  // A past day is a date like any other: the next load of the board purges the post.
  if (day < 0 || day > DaysInMonth(year, month)) return Refused(kExpiryInvalidMessage, Field::kDay);
  expiry.valid = true;
  expiry.date = {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
  return expiry;
}

}  // namespace qor
