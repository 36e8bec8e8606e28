/*
 * Checks the fortune texts: the first number picks the text and the second the word put into it,
 * where the text has a gap. The date text and a random draw are checked beside them.
 */
#include "main/daily_fortune.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using qor::DailyFortune;

TEST(DailyFortuneTest, WordsCompleteTheirTexts) {
  struct Case {
    int n, r;
    const char* text;
  } cases[] = {
      {0, 7, "今日のラッキーカラーは黄色"},          {1, 0, "赤い色に気をつけよう"},
      {2, 2, "今日は黄色い色の小物を身に付けよう"},  {12, 7, "北東の方向に幸運の予感"},
      {13, 8, "東の方角に注意！"},                   {14, 4, "南東の方から幸運が舞い込みそう"},
      {16, 19, "ラッキーナンバーは９"},              {17, 10, "バットナンバーは０"},
      {28, 1, "午後に注意！！"},                     {29, 2, "午前にいい事があるかも"},
      {3, 5, "今日から貯金を始めよう"},              {44, 1, "口は災いの元。気を付けてね"},
  };
  // The second number may exceed the word list: 19 gives the digit 9 and 10 gives 0. Texts without
  // a gap ignore it.
  for (const Case& c : cases) EXPECT_EQ(DailyFortune::Compose(c.n, c.r), c.text) << c.n;

  // Sixteen numbers yield eight different directions, so the words repeat.
  std::set<std::string> directions;
  for (int r = 0; r < 16; ++r) directions.insert(DailyFortune::Compose(13, r));
  EXPECT_EQ(directions.size(), 8u);
}

TEST(DailyFortuneTest, FortyFiveTextsAndTheDayText) {
  for (int n = 0; n < DailyFortune::kTextCount; ++n) EXPECT_STRNE(DailyFortune::Text(n), "") << n;
  // An index past the last text gives an empty string.
  EXPECT_STREQ(DailyFortune::Text(45), "");
  EXPECT_STREQ(DailyFortune::Text(30), "チョット疲れぎみ？？今日は早めに帰ろうね");

  std::tm day{};
  day.tm_year = 2005 - 1900;
  day.tm_mon = 0;
  day.tm_mday = 9;
  // Year, month and day take two digits each: tm_year 105 becomes 05, and tm_mon counts from 0.
  EXPECT_EQ(DailyFortune::DayText(day), "050109");
  day.tm_year = 99;
  day.tm_mon = 11;
  day.tm_mday = 31;
  EXPECT_EQ(DailyFortune::DayText(day), "991231");
  EXPECT_FALSE(DailyFortune::Draw().empty());
}

}  // namespace
