#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "organizer/calendar/calendar_date.h"
#include "organizer/calendar/model/calendar_grid_event.h"

namespace qor {

class ScheduleMap;

// Everything of the calendar grid that is not drawing: the month and week forms, which
// day stands in which cell, each cell's text and text colour, the selection and the hit
// test. The grid control paints what it gives.
class CalendarGridModel {
 public:
  static constexpr int kMonthView = 31;
  static constexpr int kWeekView = 7;
  // Colour references 0x00BBGGRR.
  static constexpr uint32_t kRed = 255;
  static constexpr uint32_t kBlue = 16711680;
  static constexpr uint32_t kYellow = 65535;
  static constexpr std::array<const char*, 7> kWeekdayNames = {"日", "月", "火", "水",
                                                              "木", "金", "土"};

  // The events listed on a day ("%04d%02d%02d"), in the order they were listed.
  using EventLookup =
      std::function<void(const std::string& dayKey, std::vector<CalendarGridEvent>* events)>;

  // A rectangle in client coordinates; right and bottom lie outside it.
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
  };
  struct Cell {
    Rect rect;
    std::string text;
    uint32_t colour = 0;
    CalendarDate date;  // unset (all 0) for a weekday label
  };

  CalendarGridModel();

  void SetScheduleMap(const ScheduleMap* map) { schedules_ = map; }
  void SetEventLookup(EventLookup lookup) { events_ = std::move(lookup); }
  // kMonthView or kWeekView; any other value is kept and shows the month.
  void SetViewType(int type) { viewType_ = type; }
  int ViewType() const { return viewType_; }
  // 0 Sunday .. 6 Saturday; taken modulo 7.
  void SetFirstWeekday(int weekday);
  int FirstWeekday() const { return firstWeekday_; }
  // Index 0 Sunday .. 6 Saturday; other indexes are ignored.
  void SetWeekdayColor(int index, uint32_t colour);
  uint32_t WeekdayColor(int index) const { return weekdayColours_[static_cast<size_t>(index % 7)]; }
  void SetHolidayColor(uint32_t colour) { holidayColour_ = colour; }
  uint32_t HolidayColor() const { return holidayColour_; }
  void SetSelectedDate(const CalendarDate& date) { selected_ = date; }
  const CalendarDate& GetSelectedDate() const { return selected_; }
  bool IsWeekView() const { return viewType_ == kWeekView; }

  // The seven weekday labels (month: row 0; week: column 0) for a client of width x height.
  std::vector<Cell> LabelCells(int width, int height) const;
  // The cells of the days shown, in painting order, with their texts and colours.
  std::vector<Cell> DayCells(int width, int height) const;
  // The selected day's cell.
  Rect SelectedCell(int width, int height) const;
  // The day under the point, when one is.
  std::optional<CalendarDate> HitTest(int x, int y, int width, int height) const;
  // Selects the day under the point; false (the selection kept) when there is none.
  bool Click(int x, int y, int width, int height);

  // The first day of the week shown.
  CalendarDate WeekStart() const;
  // The text of a day's cell and, in *colour, its text colour.
  std::string DayText(const CalendarDate& date, uint32_t* colour) const;
  static std::string DayKey(const CalendarDate& date);

 private:
  // Column offset of the 1st of the selected month.
  int MonthOffset() const;
  Rect CellRect(int column, int row, int width, int height) const;

  const ScheduleMap* schedules_ = nullptr;
  EventLookup events_;
  uint32_t holidayColour_ = kRed;
  std::array<uint32_t, 7> weekdayColours_{};
  int viewType_ = kMonthView;
  int firstWeekday_ = 0;
  CalendarDate selected_;
};

}  // namespace qor
