#pragma once

#include <ctime>
#include <string>

// The fortune of the day: 45 texts, a few completed with a word from a small table.
namespace qor {

class DailyFortune {
 public:
  static constexpr int kTextCount = 45;

  // Text n (0..44), as string 2000 + n of the main program.
  static const char* Text(int n);

  // Text n completed with the word that the draw r picks.
  static std::string Compose(int n, int r);

  // The day as AccessDate stores it: "%02d%02d%02d" of year % 100, month, day.
  static std::string DayText(const std::tm& local);

  // Seeds the C library's generator with the time, draws the text, seeds again and draws
  // its word.
  static std::string Draw();
};

}  // namespace qor
