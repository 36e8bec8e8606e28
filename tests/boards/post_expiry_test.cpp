#include "boards/bbs/post_expiry.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/japan_clock.h"

namespace qor {
namespace {

// Refusals are compared with their texts as the user reads them.
TEST(PostExpiryTest, EveryRealDateOfAFourDigitYearOrNone) {
  test::JapanClock clock;  // 2025-04-01
  const std::string invalid = "有効期限を正しく指定して下さい";
  const std::string month = "月を正しく指定して下さい";
  struct Case {
    const char *year, *month, *day;
    bool valid;
    ListDate date;
    std::string message;
    PostExpiry::Field field = PostExpiry::Field::kNone;
  };
  using F = PostExpiry::Field;
  const std::vector<Case> cases = {
      {"", "", "", true, {}, ""},
      {"2025", "4", "1", true, {2025, 4, 1}, ""},
      {"2025", "3", "31", true, {2025, 3, 31}, ""},  // yesterday
      {"1998", "12", "31", true, {1998, 12, 31}, ""},
      {"1000", "1", "1", true, {1000, 1, 1}, ""},
      {"2028", "2", "29", true, {2028, 2, 29}, ""},
      {"2400", "2", "29", true, {2400, 2, 29}, ""},
      {"9999", "12", "31", true, {9999, 12, 31}, ""},
      {"25", "1", "1", false, {}, invalid, F::kYear},
      {"999", "1", "1", false, {}, invalid, F::kYear},
      {"12025", "1", "1", false, {}, invalid, F::kYear},
      {"2026", "2", "29", false, {}, invalid, F::kDay},
      {"2100", "2", "29", false, {}, invalid, F::kDay},
      {"2025", "2", "30", false, {}, invalid, F::kDay},
      {"2025", "4", "31", false, {}, invalid, F::kDay},
      {"1998", "", "31", false, {}, invalid, F::kMonth},
      {"", "4", "1", false, {}, invalid, F::kYear},
      {"2025", "4", "", false, {}, invalid, F::kDay},
      {"2025", "13", "1", false, {}, month, F::kMonth},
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
