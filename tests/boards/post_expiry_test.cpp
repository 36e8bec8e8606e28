#include "boards/bbs/post_expiry.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/japan_clock.h"

namespace qor {
namespace {

TEST(PostExpiryTest, ARealDateFromTodayOnOrNone) {
  test::JapanClock clock;  // 2025-04-01
  struct Case {
    const char *year, *month, *day;
    bool valid;
    ListDate date;
    const char* message;
    PostExpiry::Field field = PostExpiry::Field::kNone;
  };
  using F = PostExpiry::Field;
  const std::vector<Case> cases = {
      {"", "", "", true, {}, ""},
      {"2025", "4", "1", true, {2025, 4, 1}, ""},
      {"2028", "2", "29", true, {2028, 2, 29}, ""},
      {"9999", "12", "31", true, {9999, 12, 31}, ""},
      {"25", "1", "1", false, {}, kExpiryInvalidMessage, F::kYear},
      {"2025", "3", "31", false, {}, kExpiryInvalidMessage, F::kYear},  // yesterday
      {"1998", "12", "31", false, {}, kExpiryInvalidMessage, F::kYear},
      {"2026", "2", "29", false, {}, kExpiryInvalidMessage, F::kDay},
      {"2025", "4", "31", false, {}, kExpiryInvalidMessage, F::kDay},
      {"1998", "", "31", false, {}, kExpiryInvalidMessage, F::kMonth},
      {"", "4", "1", false, {}, kExpiryInvalidMessage, F::kYear},
      {"2025", "4", "", false, {}, kExpiryInvalidMessage, F::kDay},
      {"2025", "13", "1", false, {}, kExpiryMonthMessage, F::kMonth},
      {"12025", "1", "1", false, {}, kExpiryInvalidMessage, F::kYear},
  };
  for (const Case& c : cases) {
    const PostExpiry expiry = PostExpiry::Check(c.year, c.month, c.day);
    SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
    EXPECT_EQ(expiry.valid, c.valid);
    EXPECT_EQ(expiry.date, c.date);
    EXPECT_EQ(expiry.message, c.message);
    EXPECT_EQ(expiry.field, c.field);
  }
}

}  // namespace
}  // namespace qor
