#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/whereabouts_record.h"

namespace qor {

// The colour a row's state asks for: the board's start or end colour, or the list's normal
// text colour for state 0 and every other value.
enum class RowColour { kNormal, kStart, kEnd };

inline constexpr size_t kBoardColumnCount = 7;
using BoardColumnTexts = std::array<std::string, kBoardColumnCount>;

// 名前, 行先, 戻り時間, 出社予定, 退社予定, 記入日時, 記入者; the detail list heads its first
// column 日付.
BoardColumnTexts BoardColumnTitles(bool detail);

// One row of the whereabouts board or of a user's detail list: the record as read (its
// state too) with the number of the user it belongs to and, in the detail list, its date.
class WhereaboutsRow {
 public:
  // The record's fields from its 256 bytes, the state included; path is the file read.
  static WhereaboutsRow FromBytes(std::string_view bytes, const std::string& path);
  // The row of a file that cannot be read: every field zero, the given name and the
  // destination "行き先データがありません".
  static WhereaboutsRow Missing(const std::string& name, const std::string& path);

  // The seven column texts as the list shows them. The first column is the name, or the date
  // label in the detail list. zeroSpace (board list only) leaves a 0:00 time column empty.
  BoardColumnTexts ColumnTexts(bool detail, bool zeroSpace) const;

  RowColour Colour() const;

  WhereaboutsRecord record;
  int userNumber = 0;
  std::string dateLabel;  // "YYYY/MM/DD", detail rows only
};

}  // namespace qor
