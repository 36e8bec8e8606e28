/*
 * Turns a stored whereabouts record into what the board's list shows: the column texts and a row
 * colour. FromBytes and Missing both yield a complete row, so a user without a readable record
 * still gets a line, with a notice as the destination. ColumnTexts fills the columns in the order
 * of BoardColumnTitles, so the two have to change together.
 */
#include "boards/whereabouts/whereabouts_row.h"

#include <cstdio>

#include "framework/record_fields.h"

namespace qor {
namespace {

// WhereaboutsRecord::Unpack leaves the state alone (its readers set it before writing); the
// board colours its rows by the stored one.
constexpr size_t kStateOffset = 254;

constexpr char kNoDataText[] = "行き先データがありません";

std::string HourMinute(int hour, int minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d時 %02d分", hour, minute);
  return text;
}

std::string TimeColumn(int hour, int minute, bool zeroSpace) {
  // Both parts must be zero for a blank: 0:00 gives an empty text, but 0:30 still gives "00時 30分".
  return zeroSpace && hour == 0 && minute == 0 ? std::string() : HourMinute(hour, minute);
}

}  // namespace

BoardColumnTexts BoardColumnTitles(bool detail) {
  return {detail ? "日付" : "名前", "行先", "戻り時間", "出社予定", "退社予定", "記入日時", "記入者"};
}

WhereaboutsRow WhereaboutsRow::FromBytes(std::string_view bytes, const std::string& path) {
  WhereaboutsRow row;
  row.record.Unpack(bytes);
  row.record.state = fields::ReadInt16(bytes, kStateOffset);
  row.record.path = path;
  return row;
}

WhereaboutsRow WhereaboutsRow::Missing(const std::string& name, const std::string& path) {
  WhereaboutsRow row;
  row.record.name = name;
  row.record.destination = kNoDataText;
  row.record.path = path;
  return row;
}

BoardColumnTexts WhereaboutsRow::ColumnTexts(bool detail, bool zeroSpace) const {
  const WhereaboutsRecord& r = record;
  // The detail list shows 0:00 in full even when zeroSpace is set.
  const bool blankZero = zeroSpace && !detail;
  char entry[48];
  std::snprintf(entry, sizeof entry, "%02d/%02d %02d:%02d", r.entryMonth, r.entryDay,
                r.entryHour, r.entryMinute);
  // A return note takes the place of the return time, so the stored hour and minute show only
  // while the note is empty.
  return {detail ? dateLabel : r.name,
          r.destination,
          r.returnNote.empty() ? TimeColumn(r.returnHour, r.returnMinute, blankZero) : r.returnNote,
          TimeColumn(r.arrivalHour, r.arrivalMinute, blankZero),
          TimeColumn(r.leavingHour, r.leavingMinute, blankZero),
          entry,
          r.writerRead};
}

RowColour WhereaboutsRow::Colour() const {
  switch (record.state) {
    case WhereaboutsRecord::kPresent:
      return RowColour::kStart;
    case WhereaboutsRecord::kGoneHome:
      return RowColour::kEnd;
    // Any other stored number, known or not, gets the normal colour.
    default:
      return RowColour::kNormal;
  }
}

}  // namespace qor
