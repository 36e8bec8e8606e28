// The calendar grid: which day stands in which cell of the month and the week, the texts and
// colours of the cells, the selection and the hit test; and the control drawing them
// offscreen.
#include "organizer/calendar/widgets/calendar_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <map>
#include <set>

#include "organizer/schedule/schedule_map.h"
#include "organizer/support/schedule_test_files.h"
#include "platform/cp932_codec.h"
#include "support/file_bytes.h"
#include "support/qt_test_app.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using Model = CalendarGridModel;
// Seven columns across, and a header with six weeks down, divide 700 evenly, so no rounding enters
// the expected rectangles.
constexpr int kSide = 700;  // cells of 100 x 100
constexpr uint32_t kGreen = 65280;

// The events of the test's day map.
struct EventTable {
  // The returned function refers to this table, which must outlive it. For a day without an entry
  // it leaves the caller's vector untouched.
  Model::EventLookup Lookup() const {
    return [this](const std::string& key, std::vector<CalendarGridEvent>* events) {
      if (auto it = days.find(key); it != days.end()) *events = it->second;
    };
  }
  // The key is the date as eight digits, with month and day padded: 3 May 1998 is "19980503".
  std::map<std::string, std::vector<CalendarGridEvent>> days;
};

// The result points into the vector passed in and is valid only as long as that vector; a date
// without a cell gives null.
const Model::Cell* CellOf(const std::vector<Model::Cell>& cells, const CalendarDate& date) {
  for (const Model::Cell& cell : cells) {
    if (cell.date == date) return &cell;
  }
  return nullptr;
}

// Right and bottom equal the left and top of the next cell: At(0, 1) is {0, 100, 100, 200}. Row 0
// is the header, so the first week of a month stands in row 1.
Model::Rect At(int column, int row) { return {column * 100, row * 100, column * 100 + 100, row * 100 + 100}; }

TEST(CalendarGridModelTest, MonthCellsByFirstWeekday) {
  struct Case {
    CalendarDate month;
    int firstWeekday;
    int day;
    Model::Rect cell;
  };
  const Case cases[] = {
      // February 1998 begins on a Sunday: rows 1 to 4 exactly.
      {{1998, 2, 1}, 0, 1, At(0, 1)},
      {{1998, 2, 1}, 0, 28, At(6, 4)},
      // August 1998 begins on a Saturday: its 30th and 31st need row 6.
      {{1998, 8, 1}, 0, 1, At(6, 1)},
      {{1998, 8, 1}, 0, 30, At(0, 6)},
      {{1998, 8, 1}, 0, 31, At(1, 6)},
      // With Monday first, Sunday the 1st stands last.
      {{1998, 2, 1}, 1, 1, At(6, 1)},
      {{1998, 2, 1}, 1, 2, At(0, 2)},
  };
  // Each day's rectangle is checked from three sides: the cell list, the selection, and a hit test
  // at the middle of the cell, which must lead back to the same date.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.month.month << "/" << c.day << " first " << c.firstWeekday);
    Model model;
    model.SetFirstWeekday(c.firstWeekday);
    model.SetSelectedDate({c.month.year, c.month.month, c.day});
    const std::vector<Model::Cell> cells = model.DayCells(kSide, kSide);
    // Only days of the month itself get a cell; the places before the 1st and after the last day
    // have none.
    EXPECT_EQ(cells.size(), static_cast<size_t>(c.month.DaysInMonth()));
    const Model::Cell* cell = CellOf(cells, {c.month.year, c.month.month, c.day});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rect, c.cell);
    EXPECT_EQ(model.SelectedCell(kSide, kSide), c.cell);
    EXPECT_EQ(model.HitTest(c.cell.left + 50, c.cell.top + 50, kSide, kSide),
              std::optional(CalendarDate(c.month.year, c.month.month, c.day)));
  }
  Model february;
  february.SetSelectedDate({1998, 2, 10});
  // The 28 days fill rows 1 to 4, so the lowest cell starts at 400 and rows 5 and 6 must stay
  // without cells.
  for (const Model::Cell& cell : february.DayCells(kSide, kSide)) EXPECT_LE(cell.rect.top, 400);
}

TEST(CalendarGridModelTest, HeaderFollowsTheFirstWeekdayInTheWeekdayColours) {
  Model model;
  model.SetFirstWeekday(1);
  // The colour belongs to the weekday, counted from Sunday as 0, and not to the column: 3 is
  // Wednesday, which stands at index 2 once Monday comes first.
  model.SetWeekdayColor(3, kGreen);
  std::string names;
  std::vector<uint32_t> colours;
  for (const Model::Cell& cell : model.LabelCells(kSide, kSide)) {
    names += cell.text;
    colours.push_back(cell.colour);
  }
  EXPECT_EQ(names, "月火水木金土日");
  // Saturday and Sunday keep their own blue and red and move to the end together with their names.
  EXPECT_EQ(colours, (std::vector<uint32_t>{0, 0, kGreen, 0, 0, Model::kBlue, Model::kRed}));
  EXPECT_EQ(model.LabelCells(kSide, kSide)[0].rect, At(0, 0));
}

TEST(CalendarGridModelTest, WeekAcrossNewYearAndItsClicks) {
  Model model;
  model.SetViewType(Model::kWeekView);
  // 31 December 1997 is a Wednesday, so the week with Sunday first runs from 28 December to 3
  // January.
  model.SetSelectedDate({1997, 12, 31});
  const std::vector<Model::Cell> cells = model.DayCells(kSide, kSide);
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(cells[0].date, CalendarDate(1997, 12, 28));
  EXPECT_EQ(cells[6].date, CalendarDate(1998, 1, 3));
  // In the week view a day is a row: the labels take the first 100 pixels and the day's cell
  // reaches from there to the right edge. Index 5 is Friday 2 January.
  EXPECT_EQ(cells[5].rect, (Model::Rect{100, 500, kSide, 600}));
  EXPECT_EQ(cells[6].colour, Model::kBlue);
  EXPECT_EQ(model.LabelCells(kSide, kSide)[2].rect, At(0, 2));
  EXPECT_EQ(model.SelectedCell(kSide, kSide), (Model::Rect{100, 300, kSide, 400}));

  // Column 0 and below the rows miss; the row of 2 January selects it.
  EXPECT_FALSE(model.Click(50, 550, kSide, kSide));
  // With a height of 750 each row is 750 / 7 = 107 pixels, so seven rows end at 749. The point y =
  // 749 lies in the one pixel left over and belongs to no day.
  EXPECT_FALSE(model.Click(300, 749, kSide, 750));
  EXPECT_EQ(model.GetSelectedDate(), CalendarDate(1997, 12, 31));
  EXPECT_TRUE(model.Click(400, 550, kSide, kSide));
  EXPECT_EQ(model.GetSelectedDate(), CalendarDate(1998, 1, 2));

  // With Thursday first the week of Wednesday 31 December starts on the 25th.
  model.SetSelectedDate({1997, 12, 31});
  // Wednesday is now the last day of the week, so the start lies six days back: 31 - 6 = 25.
  model.SetFirstWeekday(4);
  EXPECT_EQ(model.WeekStart(), CalendarDate(1997, 12, 25));
}

TEST(CalendarGridModelTest, MonthClicksOutsideTheDaysKeepTheSelection) {
  Model model;
  model.SetSelectedDate({1998, 2, 10});
  // In order: the header, row 5 below the last week, row 6 in the last column, and a point to the
  // right of the grid.
  for (const auto& [x, y] : {std::pair{50, 50}, {50, 550}, {650, 650}, {750, 150}}) {
    EXPECT_FALSE(model.Click(x, y, kSide, kSide)) << x << "," << y;
  }
  EXPECT_EQ(model.GetSelectedDate(), CalendarDate(1998, 2, 10));
  // The point is in column 3 of row 2. That row starts with Sunday the 8th, so the day is 8 + 3 =
  // 11.
  EXPECT_TRUE(model.Click(350, 250, kSide, kSide));
  EXPECT_EQ(model.GetSelectedDate(), CalendarDate(1998, 2, 11));
}

// The days of May 1998 with events and schedules: the fixture of the text and colour cases.
class CalendarGridTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The times run from second to year, with the month counted from 0 and the year in full: {0,
    // 30, 9, 12, 4, 1998} is 9:30 on 12 May 1998.
    const std::string list = test::ScheduleBytes(1, {0, 0, 9, 12, 4, 1998}, "S1") +
                             test::ScheduleBytes(2, {0, 30, 9, 12, 4, 1998}, "S2") +
                             test::ScheduleBytes(3, {0, 0, 13, 12, 4, 1998}, "S3") +
                             test::ScheduleBytes(4, {0, 0, 9, 13, 4, 1998}, Cp932Codec::Encode("会議").value());
    test::WriteBytes(folder / "schlst.qor", list);
    // A list that did not load whole would make the later text comparisons meaningless, so the
    // setup stops here.
    ASSERT_EQ(schedules.LoadScheduleMap(folder / "schlst.qor"), 4);
    // 12 May 1998 is a Tuesday, 10 May a Sunday.
    events.days["19980512"] = {{"E1", 0, 1998, false, false}, {"E2", 0, 1998, false, false}};
    events.days["19980503"] = {{"憲法記念日", 2, 1948, true, false}};
    // Same event as on the 3rd except for the last value, and this cell must read 振替休日 in place of
    // the title.
    events.days["19980504"] = {{"憲法記念日", 2, 1948, true, true}};
    events.days["19980510"] = {{"赤字", 0, 1998, true, false}, {"祝日", 2, 1998, false, false}};
    // Of the two only 次郎 has the fourth value set, and that is enough to give the whole cell the
    // holiday colour.
    events.days["19980520"] = {{"花子", 4, 1960, false, false}, {"次郎", 4, 1998, true, false}};
    model.SetScheduleMap(&schedules);
    model.SetEventLookup(events.Lookup());
    model.SetHolidayColor(kGreen);
    model.SetSelectedDate({1998, 5, 1});
  }
  std::pair<std::string, uint32_t> Day(int day) const {
    uint32_t colour = 0;
    std::string text = model.DayText({1998, 5, day}, &colour);
    return {text, colour};
  }

  test::TempFolder folder;
  ScheduleMap schedules;
  EventTable events;
  // Declared after the schedules and events because it is handed the address of the one and a
  // lookup into the other; it is therefore destroyed before them.
  Model model;
};

TEST_F(CalendarGridTextTest, EachCellsTextAndColour) {
  struct Case {
    int day;
    std::string text;
    uint32_t colour;
  };
  const Case cases[] = {
      {11, "11\n", 0},
      {12, "12  (5)\nE1  E2  S1  S2  S3  ", 0},
      {13, "13  (1)\n会議  ", 0},
      // A holiday in the holiday colour; the Sunday colour wins on its own Sunday.
      {3, "3  (1)\n憲法記念日  ", Model::kRed},
      {4, "4  (1)\n振替休日  ", kGreen},
      {10, "10  (2)\n赤字  祝日  ", Model::kRed},
      {17, "17\n", Model::kRed},
      {20, "20  (2)\n花子 38 歳  次郎誕生日  ", kGreen},
      {16, "16\n", Model::kBlue},
  };
  // The number in brackets counts events and schedules together: the 12th has 2 + 3 = 5. Events
  // come before schedules, each entry is followed by two spaces, and a day without entries has
  // only its number and a line feed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(Day(c.day), std::pair(c.text, c.colour));
  }
  // The cells of the month carry the same texts, and a coloured cell leaves the one below
  // it in its own colour.
  const std::vector<Model::Cell> cells = model.DayCells(kSide, kSide);
  EXPECT_EQ(CellOf(cells, {1998, 5, 12})->text, Day(12).first);
  // The 27th stands directly below the coloured 20th, so a colour carried over from the cell above
  // would show here.
  EXPECT_EQ(CellOf(cells, {1998, 5, 27})->colour, 0u);
  EXPECT_EQ(CellOf(cells, {1998, 5, 20})->colour, kGreen);
}

// Both days lie in one week, yet the age is 1997 - 1960 = 37 in one cell and 1998 - 1960 = 38 in
// the next. Taking the year of the selected date would give 37 twice.
TEST_F(CalendarGridTextTest, BirthdayAgeCountsFromTheCellsYearAcrossNewYear) {
  events.days["19971231"] = {{"花子", 4, 1960, false, false}};
  events.days["19980101"] = {{"花子", 4, 1960, false, false}};
  model.SetViewType(Model::kWeekView);
  model.SetSelectedDate({1997, 12, 31});
  const std::vector<Model::Cell> cells = model.DayCells(kSide, kSide);
  EXPECT_EQ(CellOf(cells, {1997, 12, 31})->text, "31  (1)\n花子 37 歳  ");
  EXPECT_EQ(CellOf(cells, {1998, 1, 1})->text, "1  (1)\n花子 38 歳  ");
}

// The control drawn offscreen with an unsmoothed font, so that text pixels carry their
// colours exactly.
class CalendarGridPaintTest : public CalendarGridTextTest {
 protected:
  void SetUp() override {
    // The base setup has to come first: it loads the schedules and events that are passed to the
    // grid below.
    CalendarGridTextTest::SetUp();
    // The widget gets the size used for the model's cells, so a model rectangle can be read
    // directly as image pixels.
    grid.resize(kSide, kSide);
    QFont font = grid.font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(14);
    grid.SetGridFont(font);
    grid.SetScheduleMap(&schedules);
    grid.SetEventMap(events.Lookup());
    grid.SetHolidayColor(kGreen);
    grid.SetSelectedDate({1998, 5, 12});
  }
  // The colours of a cell's pixels other than background, selection and grid lines.
  std::set<QRgb> TextColours(const QImage& image, const Model::Rect& r) const {
    std::set<QRgb> colours;
    const QRgb background = grid.palette().color(QPalette::Base).rgb();
    const QRgb line = grid.palette().color(QPalette::Dark).rgb();
    // Two pixels are left out on every side, which keeps the cell borders and their neighbours out
    // of the result.
    for (int y = r.top + 2; y < r.bottom - 2; ++y) {
      for (int x = r.left + 2; x < r.right - 2; ++x) {
        // The alpha byte is forced to opaque, because the palette and reference colours compared
        // with it are opaque and an image may carry another alpha value.
        const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
        if (pixel != background && pixel != line && pixel != CalendarGrid::FromColorRef(Model::kYellow).rgb()) {
          colours.insert(pixel);
        }
      }
    }
    return colours;
  }
  QRgb Rgb(uint32_t ref) const { return CalendarGrid::FromColorRef(ref).rgb(); }

  // This member must stay ahead of the grid: members are initialised in declaration order, and a
  // widget cannot be constructed without the application.
  QApplication& app = test::App();
  CalendarGrid grid;
};

TEST_F(CalendarGridPaintTest, MonthDrawsEachCellInItsColourAndTheSelectionInYellow) {
  // grab renders the widget into a pixmap, so no window has to be shown.
  const QImage image = grid.grab().toImage();
  const Model& model = grid.Model();
  const std::vector<Model::Cell> cells = model.DayCells(kSide, kSide);
  const Model::Rect selected = model.SelectedCell(kSide, kSide);
  EXPECT_EQ(selected, CellOf(cells, {1998, 5, 12})->rect);
  // The sample is taken close to the lower right corner, away from the text, which starts at the
  // upper left.
  EXPECT_EQ(image.pixel(selected.right - 3, selected.bottom - 3) | 0xFF000000u, Rgb(Model::kYellow));
  const std::pair<int, uint32_t> drawn[] = {
      {4, kGreen}, {10, Model::kRed}, {16, Model::kBlue}, {12, 0}, {20, kGreen}, {27, 0}};
  for (const auto& [day, colour] : drawn) {
    SCOPED_TRACE(day);
    // The comparison is with a set of exactly one colour, so a stray second colour fails, and so
    // does a cell in which no text was drawn.
    EXPECT_EQ(TextColours(image, CellOf(cells, {1998, 5, day})->rect), std::set<QRgb>{Rgb(colour)});
  }
  // Header: 日 red, 土 blue; the empty cell before the 1st shows nothing.
  EXPECT_EQ(TextColours(image, At(0, 0)), std::set<QRgb>{Rgb(Model::kRed)});
  EXPECT_EQ(TextColours(image, At(6, 0)), std::set<QRgb>{Rgb(Model::kBlue)});
  // 1 May 1998 is a Friday, so the Sunday place in the first week has no day.
  EXPECT_TRUE(TextColours(image, At(0, 1)).empty());
}

TEST_F(CalendarGridPaintTest, WeekDrawsSevenRowsAndClicksSelectOrBeep) {
  grid.SetViewType(Model::kWeekView);
  const QImage image = grid.grab().toImage();
  const std::vector<Model::Cell> cells = grid.Model().DayCells(kSide, kSide);
  ASSERT_EQ(cells.front().date, CalendarDate(1998, 5, 10));
  EXPECT_EQ(TextColours(image, cells[0].rect), std::set<QRgb>{Rgb(Model::kRed)});
  EXPECT_EQ(TextColours(image, cells[2].rect), std::set<QRgb>{Rgb(0)});
  // The selected 12th is the third row from Sunday the 10th, pixels 200 to 299, so y = 295 is just
  // inside its lower edge.
  EXPECT_EQ(image.pixel(kSide - 5, 295) | 0xFF000000u, Rgb(Model::kYellow));

  std::vector<std::pair<Qt::MouseButton, QPoint>> pressed;
  // The connection refers to a local vector and lasts as long as the grid, which outlives this
  // body; no press may be sent once the test has returned.
  QObject::connect(&grid, &CalendarGrid::pressed,
                   [&](Qt::MouseButton button, QPoint at) { pressed.emplace_back(button, at); });
  auto press = [&](Qt::MouseButton button, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&grid, &event);
  };
  // The right button selects as well: y = 650 is row 6, and 10 + 6 = 16.
  press(Qt::RightButton, {300, 650});
  EXPECT_EQ(grid.GetSelectedDate(), CalendarDate(1998, 5, 16));
  // x = 50 is in the label column, so the selection stays, but the press is still reported to
  // listeners.
  press(Qt::LeftButton, {50, 150});
  EXPECT_EQ(grid.GetSelectedDate(), CalendarDate(1998, 5, 16));
  // The point is on the row of the 11th and would hit a day, yet the middle button neither selects
  // nor appears among the reported presses.
  press(Qt::MiddleButton, {300, 150});
  EXPECT_EQ(grid.GetSelectedDate(), CalendarDate(1998, 5, 16));
  EXPECT_EQ(pressed, (std::vector<std::pair<Qt::MouseButton, QPoint>>{
                         {Qt::RightButton, {300, 650}}, {Qt::LeftButton, {50, 150}}}));
}

}  // namespace
}  // namespace qor
