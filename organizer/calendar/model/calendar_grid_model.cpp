/*
 * Lays out the month or week around the selected date and composes the text of each day. The first
 * weekday and the selection give a column offset (month) or a start date (week), which CellRect
 * turns into rectangles. Painting, the selection mark and the hit test rest on the same cell
 * numbering, so a change to one must be made in all. DayText joins events and schedules found
 * under one day key; both sources are optional.
 */
#include "organizer/calendar/model/calendar_grid_model.h"

#include "organizer/calendar/events/event_calendar.h"
#include "organizer/schedule/schedule_map.h"

namespace qor {
namespace {

constexpr int kColumns = 7;
constexpr int kRows = 7;
constexpr int kHoliday = 2;
constexpr int kBirthday = 4;

// The % operator keeps the sign of its left side: -3 % 7 is -3, and adding 7 before the second %
// gives 4.
int Mod7(int n) { return ((n % 7) + 7) % 7; }

}  // namespace

CalendarGridModel::CalendarGridModel() {
  weekdayColours_[0] = kRed;
  weekdayColours_[6] = kBlue;
  selected_.Today();
}

void CalendarGridModel::SetFirstWeekday(int weekday) { firstWeekday_ = Mod7(weekday); }

void CalendarGridModel::SetWeekdayColor(int index, uint32_t colour) {
  if (index >= 0 && index < 7) weekdayColours_[static_cast<size_t>(index)] = colour;
}

std::string CalendarGridModel::DayKey(const CalendarDate& date) {
  // One writer of the key for both maps the grid looks days up in.
  return EventCalendar::DayKey(date);
}

// With the 1st on a Wednesday (3) and weeks from Monday (1) the offset is 2; with weeks from
// Saturday (6) it is Mod7(-3) = 4.
int CalendarGridModel::MonthOffset() const {
  return Mod7(CalendarDate(selected_.year, selected_.month, 1).Weekday() - firstWeekday_);
}

CalendarDate CalendarGridModel::WeekStart() const {
  int first = selected_.day - selected_.Weekday() + firstWeekday_;
  // For Wednesday the 10th and weeks from Friday (5), first is 10 - 3 + 5 = 12, after the selected
  // day, so it falls back to the 5th. It may also be 0 or negative early in a month, hence the
  // step by day difference below.
  if (first > selected_.day) first -= 7;
  return selected_.AddDaysByJdn(first - selected_.day);
}

CalendarGridModel::Rect CalendarGridModel::CellRect(int column, int row, int width,
                                                    int height) const {
  // Whole pixels only: a width of 705 gives columns of 100, and the last 5 pixels belong to no
  // month cell. The week's day column runs to the full width instead.
  const int w = width / kColumns;
  const int h = height / kRows;
  if (IsWeekView()) {
    return column == 0 ? Rect{0, row * h, w, (row + 1) * h} : Rect{w, row * h, width, (row + 1) * h};
  }
  return {column * w, row * h, (column + 1) * w, (row + 1) * h};
}

std::vector<CalendarGridModel::Cell> CalendarGridModel::LabelCells(int width, int height) const {
  std::vector<Cell> cells;
  for (int i = 0; i < 7; ++i) {
    // i is the place on screen, k the weekday: with weeks from Monday, i = 0 gives k = 1 and i = 6
    // gives k = 0, Sunday.
    const int k = (i + firstWeekday_) % 7;
    cells.push_back({IsWeekView() ? CellRect(0, i, width, height) : CellRect(i, 0, width, height),
                     kWeekdayNames[static_cast<size_t>(k)], weekdayColours_[static_cast<size_t>(k)],
                     {}});
  }
  return cells;
}

std::vector<CalendarGridModel::Cell> CalendarGridModel::DayCells(int width, int height) const {
  std::vector<Cell> cells;
  if (IsWeekView()) {
    const CalendarDate start = WeekStart();
    for (int row = 0; row < 7; ++row) {
      Cell cell{CellRect(1, row, width, height), {}, 0, start.AddDaysByJdn(row)};
      cell.text = DayText(cell.date, &cell.colour);
      cells.push_back(std::move(cell));
    }
    return cells;
  }
  const int offset = MonthOffset();
  const int days = selected_.DaysInMonth();
  // Runs down each column in turn, so the days come out by weekday and not by date.
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 1; row < kRows; ++row) {
      // Row 0 holds the labels. With offset 2, column 2 of row 1 is 2 + 0 + 1 - 2 = day 1, while
      // column 0 gives -1 and is left out. Six rows hold 42 days, enough for the largest case of 6
      // + 31.
      const int day = column + 7 * (row - 1) + 1 - offset;
      if (day < 1 || day > days) continue;
      Cell cell{CellRect(column, row, width, height), {}, 0,
                CalendarDate(selected_.year, selected_.month, day)};
      cell.text = DayText(cell.date, &cell.colour);
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

CalendarGridModel::Rect CalendarGridModel::SelectedCell(int width, int height) const {
  if (IsWeekView()) return CellRect(1, selected_.Jdn() - WeekStart().Jdn(), width, height);
  // The reverse of the formula in DayCells; the 7 skips the label row. Day 10 with offset 2 gives
  // 18: column 4, row 2.
  const int index = selected_.day - 1 + MonthOffset() + 7;
  return CellRect(index % 7, index / 7, width, height);
}

std::optional<CalendarDate> CalendarGridModel::HitTest(int x, int y, int width, int height) const {
  if (IsWeekView()) {
    const CalendarDate start = WeekStart();
    for (int row = 0; row < 7; ++row) {
      if (CellRect(1, row, width, height).Contains(x, y)) return start.AddDaysByJdn(row);
    }
    return std::nullopt;
  }
  const int offset = MonthOffset();
  // Tests only cells that hold a day, so labels, blank cells and leftover pixels give no date.
  for (int day = 1; day <= selected_.DaysInMonth(); ++day) {
    const int index = day - 1 + offset + 7;
    if (CellRect(index % 7, index / 7, width, height).Contains(x, y)) {
      return CalendarDate(selected_.year, selected_.month, day);
    }
  }
  return std::nullopt;
}

bool CalendarGridModel::Click(int x, int y, int width, int height) {
  const std::optional<CalendarDate> hit = HitTest(x, y, width, height);
  if (hit) selected_ = *hit;
  return hit.has_value();
}

std::string CalendarGridModel::DayText(const CalendarDate& date, uint32_t* colour) const {
  const int weekday = date.Weekday();
  *colour = weekdayColours_[static_cast<size_t>(weekday)];
  const std::string key = DayKey(date);
  std::string events;
  int count = 0;
  if (events_) {
    std::vector<CalendarGridEvent> listed;
    events_(key, &listed);
    for (const CalendarGridEvent& event : listed) {
      std::string piece(event.title);
      // The last event to set a colour wins. An unshifted holiday on a Sunday puts Sunday's colour
      // back, even over the holiday colour set here.
      if (event.holidayColour) *colour = holidayColour_;
      if (event.category == kHoliday) {
        if (event.shifted) {
          piece = "振替休日";
        } else if (weekday == 0) {
          *colour = weekdayColours_[0];
        }
      } else if (event.category == kBirthday) {
        // An event from 1990 shown in 2024 reads " 34 歳" after its title; in its first year the
        // title gets "誕生日" instead.
        const int age = date.year - event.startYear;
        piece += age == 0 ? std::string("誕生日") : " " + std::to_string(age) + " 歳";
      }
      events += piece + "  ";
      ++count;
    }
  }
  std::string schedules;
  if (schedules_) {
    if (const ScheduleList* list = schedules_->Lookup(key)) {
      for (int i = 0; i < list->GetSize(); ++i) {
        schedules += list->GetAt(i).GetTitle() + "  ";
        ++count;
      }
    }
  }
  std::string head = std::to_string(date.day);
  // The number covers events and schedules together, as in "10  (3)"; a day with neither shows the
  // bare day.
  if (count > 0) head += "  (" + std::to_string(count) + ")";
  return head + "\n" + events + schedules;
}

}  // namespace qor
