/*
 * Event lists are written to a temporary folder, loaded into a calendar and expanded into a map
 * from day keys to listings, which the checks compare with known dates. Dated builds the basic
 * repeating event, and NewYear, Span and ByWeekday adjust its result. The table of cases sends one
 * event at a time through Expanded, and Listings turns the resulting map into text. The separate
 * tests cover what such text cannot show: which event a listing points at, the byte offsets of a
 * record, failed loads and extreme values. An expansion covers the given year and one year on
 * either side.
 */
#include "organizer/calendar/events/event_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "organizer/support/event_test_files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "support/japan_clock.h"
#include "support/message_capture.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::EventFields;
using test::StampDay;
using test::TempFolder;

// A listing as the tests spell it: the day, and "*" behind it when a weekend shift moved it.
std::vector<std::string> Listings(const EventCalendar& calendar, const std::string& title) {
  // Holds one entry per listing, not per day, so an event listed twice on the same day shows up
  // twice and fails the comparison.
  std::vector<std::string> days;
  for (const auto& [key, day] : calendar.Days()) {
    for (const EventListing& listing : day) {
      if (listing.Event().GetTitle() == title) days.push_back(key + (listing.shifted ? "*" : ""));
    }
  }
  // Keys are eight digits with the year first, so text order is date order. A moved listing sorts
  // behind an unmoved one of the same day, because "20230102" is a prefix of "20230102*".
  std::sort(days.begin(), days.end());
  return days;
}

// The events written to evnlst.qor, loaded and expanded around a year.
class Expanded {
 public:
  // The order matters: the expansion works on the events already loaded, so expanding first would
  // leave the map empty. The year is the middle of the range; 2023 covers 1 January 2022 to 31
  // December 2024.
  Expanded(const std::vector<EventFields>& events, int year) {
    path_ = folder_.Write("evn/evnlst.qor", test::EventListBytes(events));
    loaded_ = calendar_.LoadEventList(path_);
    calendar_.ExpandYear(year);
  }
  EventCalendar& Calendar() { return calendar_; }
  int Loaded() const { return loaded_; }

 private:
  // Declared first so that the clock is in place before the constructor body loads the list:
  // stamps that are not set take the moment of loading, and the expected days depend on it.
  test::JapanClock clock_;
  TempFolder folder_;
  std::string path_;
  EventCalendar calendar_;
  // The result of the load: the number of events, 0 for a missing or empty file, -1 for a file of
  // the wrong form.
  int loaded_ = 0;
};

// Cases that end by count pass kFar as the period's end too. Their listings lie years after 1990,
// which shows that the period's end does not cut a counted event.
constexpr StampDay kFar{1990, 1, 1}, kFarEnd{2099, 12, 31};

// A repeating event in date mode from start (one day long unless end is given).
EventFields Dated(int rule, int step, StampDay start, StampDay periodStart, StampDay periodEnd,
                int endMode = 1, int64_t count = 0, StampDay end = {}) {
  EventFields e;
  e.title = "Dated";
  e.rule = rule;
  e.step = step;
  e.start = start;
  // A day of 0 means that no end was given, and the event then ends on the day it starts.
  e.end = end.day ? end : start;
  e.periodStart = periodStart;
  e.periodEnd = periodEnd;
  // Mode 1 repeats until the period's end and mode 0 until count occurrences are reached. With
  // mode 0, a step of 7 days and a count of 3, a start on 5 January gives the 5th, 12th and 19th.
  e.endMode = endMode;
  e.count = count;
  return e;
}

// The holiday of New Year: yearly in date mode from 1 January, until 2099.
EventFields NewYear(int shift, int category) {
  EventFields e = Dated(16, 1, {1990, 1, 1}, kFar, kFarEnd);
  e.title = "NewYear";
  // Shift and category work together. With shift 320 on Sunday 1 January 2023, category 2 keeps
  // the Sunday and adds "20230102*", while category 0 leaves just the moved Monday.
  e.shift = shift;
  e.category = category;
  return e;
}

// A one-day (or longer) span.
EventFields Span(StampDay start, StampDay end, int shift = 0, int category = 0) {
  // Rule 1 is a single occurrence from start to end. The period stays unset and therefore reads as
  // the moment of loading in 2025, yet spans of 1997 and 1998 are listed, so the period does not
  // limit this rule.
  EventFields e = Dated(1, 1, start, {}, {}, 1, 0, end);
  e.title = "Span";
  e.shift = shift;
  e.category = category;
  return e;
}

// A repeating event under the weekday rule: week, weekday, the period start's month.
EventFields ByWeekday(int rule, int step, int week, int weekday, StampDay periodStart,
                    StampDay periodEnd, int endMode = 1, int64_t count = 0, int64_t length = 1) {
  // The period's start is passed as the event's start as well. The occurrence days come from week
  // and weekday, and length sets how many days each one lasts.
  EventFields e = Dated(rule, step, periodStart, periodStart, periodEnd, endMode, count);
  e.title = "ByWeekday";
  // Mode 0 selects the weekday rule for rules 4, 8 and 16. Rule 2 steps from the start date
  // whatever this field holds.
  e.dateMode = 0;
  // For months and years, 1 to 5 pick the nth such weekday of the month and 99 the last one. A
  // month without a fifth one is skipped: week 5 with Monday lists 30 March 1998 and then 29 June.
  e.week = week;
  // Counts from 0 for Sunday, so 1 is Monday and 5 is Friday.
  e.weekday = weekday;
  e.length = length;
  return e;
}

// Works on its own copy, so the event passed in keeps its title. Listings finds events by title,
// and a test with several events needs different titles wherever it checks them apart.
EventFields Titled(EventFields e, const std::string& title) {
  e.title = title;
  return e;
}

// The name becomes part of the test's name, so it must be unique in the table and use letters,
// digits and underscores. The listings must be in sorted order, because Listings sorts what it
// returns.
struct RecurrenceCase {
  const char* name;
  EventFields event;
  int year;
  std::vector<std::string> listings;
};

class RecurrenceTest : public ::testing::TestWithParam<RecurrenceCase> {};

TEST_P(RecurrenceTest, ListsTheEventOnItsDays) {
  const RecurrenceCase& c = GetParam();
  Expanded expanded({c.event}, c.year);
  // Without this check a list that failed to load would pass the cases that expect no listings.
  ASSERT_EQ(expanded.Loaded(), 1);
  // A worked case: every 100 days from 1 January 1995, 100 times. The last occurrence is 99 steps
  // or 9900 days after the start, 8 February 2022, so the list ends there although the range runs
  // to the end of 2023. The first one in the range is step 95, on 4 January 2021.
  EXPECT_EQ(Listings(expanded.Calendar(), c.event.title), c.listings);
}

// 1 January 2023 is a Sunday, 1 January 2022 a Saturday; 15 and 16 January 2022 are a
// Saturday and a Sunday.
INSTANTIATE_TEST_SUITE_P(
    EventCalendarTest, RecurrenceTest,
    ::testing::Values(
        RecurrenceCase{"HolidayOnSundayAlsoKeepsItsDay", NewYear(320, 2), 2023,
                       {"20220101", "20230101", "20230102*", "20240101"}},
        RecurrenceCase{"PlainEventOnlyMoves", NewYear(320, 0), 2023,
                       {"20220101", "20230102*", "20240101"}},
        RecurrenceCase{"Shift321MovesSaturdayToMonday", Span({2022, 1, 15}, {2022, 1, 15}, 321),
                       2022, {"20220117*"}},
        RecurrenceCase{"Shift321MovesSundayToMonday", Span({2022, 1, 16}, {2022, 1, 16}, 321),
                       2022, {"20220117*"}},
        RecurrenceCase{"Shift577MovesSaturdayToFriday", Span({2022, 1, 15}, {2022, 1, 15}, 577),
                       2022, {"20220114*"}},
        RecurrenceCase{"Shift577MovesSundayToFriday", Span({2022, 1, 16}, {2022, 1, 16}, 577),
                       2022, {"20220114*"}},
        RecurrenceCase{"Shift576MovesSundayToSaturday", Span({2022, 1, 16}, {2022, 1, 16}, 576),
                       2022, {"20220115*"}},
        RecurrenceCase{"Shift576LeavesSaturday", Span({2022, 1, 15}, {2022, 1, 15}, 576), 2022,
                       {"20220115"}},
        RecurrenceCase{"Shift320LeavesSaturday", Span({2022, 1, 15}, {2022, 1, 15}, 320), 2022,
                       {"20220115"}},
        RecurrenceCase{"OtherShiftValuesStay", Span({2022, 1, 16}, {2022, 1, 16}, 322), 2022,
                       {"20220116"}},
        RecurrenceCase{"TwoDaysFromSundayContinueFromMonday",
                       Span({2022, 1, 16}, {2022, 1, 17}, 320), 2022,
                       {"20220117*", "20220118"}},
        RecurrenceCase{"TwoDayHolidayFromSunday", Span({2022, 1, 16}, {2022, 1, 17}, 320, 2),
                       2022, {"20220116", "20220117*", "20220118"}},
        RecurrenceCase{"SpanAcrossNewYear", Span({1997, 12, 30}, {1998, 1, 2}), 1998,
                       {"19971230", "19971231", "19980101", "19980102"}},
        RecurrenceCase{"SpanOnlyInsideTheRange", Span({1997, 12, 30}, {1998, 1, 2}), 1999,
                       {"19980101", "19980102"}},
        RecurrenceCase{"SpanEndingBeforeItsStart", Span({1998, 1, 2}, {1998, 1, 1}), 1998, {}},
        RecurrenceCase{"EveryNDaysByCount",
                       Dated(2, 7, {1998, 1, 5}, kFar, kFar, 0, 3), 1999,
                       {"19980105", "19980112", "19980119"}},
        RecurrenceCase{"EveryNDaysIsDateModeWhateverItsField",
                       [] {
                         EventFields e = Dated(2, 7, {1998, 1, 5}, kFar, kFar, 0, 3);
                         // The weekday rule would ignore the start date. The expected days are the
                         // same as with date mode set, which pins that rule 2 does not look at
                         // this field.
                         e.dateMode = 0;
                         return e;
                       }(),
                       1998, {"19980105", "19980112", "19980119"}},
        RecurrenceCase{"EveryNDaysInsideThePeriod",
                       Dated(2, 1, {1998, 1, 1}, {1998, 3, 30}, {1998, 4, 2}), 1998,
                       {"19980330", "19980331", "19980401", "19980402"}},
        // Steps taken long before the range land where stepping one by one would, and the
        // count still ends where it should.
        RecurrenceCase{"EveryNDaysByCountFromLongBefore",
                       Dated(2, 100, {1995, 1, 1}, kFar, kFar, 0, 100), 2022,
                       {"20210104", "20210414", "20210723", "20211031", "20220208"}},
        RecurrenceCase{"WeeksFromLongBeforeMeetThePeriodStart",
                       Dated(4, 5, {1995, 1, 4}, {2021, 3, 3}, {2021, 6, 30}), 2022,
                       {"20210303", "20210407", "20210512", "20210616"}},
        RecurrenceCase{"WeeksInDateMode",
                       Dated(4, 2, {1998, 1, 7}, {1998, 1, 1}, {1998, 2, 28}), 1998,
                       {"19980107", "19980121", "19980204", "19980218"}},
        RecurrenceCase{"MonthsClampAndKeepTheClampedDay",
                       Dated(8, 1, {1998, 1, 31}, {1998, 1, 1}, {1998, 6, 30}), 1998,
                       {"19980131", "19980228", "19980328", "19980428", "19980528",
                        "19980628"}},
        RecurrenceCase{"MonthsByCount", Dated(8, 1, {1998, 1, 31}, kFar, kFar, 0, 3), 1998,
                       {"19980131", "19980228", "19980328"}},
        RecurrenceCase{"YearsFromLeapDayClamp", Dated(16, 1, {1996, 2, 29}, kFar, kFar, 0, 3),
                       1997, {"19960229", "19970228", "19980228"}},
        RecurrenceCase{"PeriodEndedBeforeTheRange",
                       Dated(16, 1, {1990, 1, 1}, kFar, {1995, 12, 31}), 1998, {}},
        RecurrenceCase{"EverySecondYear", Dated(16, 2, {1996, 5, 5}, kFar, kFarEnd), 1998,
                       {"19980505"}},
        RecurrenceCase{"ThreeDayHolidayEveryYear",
                       Titled(
                           [] {
                             // The end on 3 January gives each yearly occurrence three days, so
                             // the range 1997 to 1999 holds nine listings.
                             EventFields e = Dated(16, 1, {1990, 1, 1}, kFar, kFarEnd, 1, 0,
                                                 {1990, 1, 3});
                             e.category = 2;
                             return e;
                           }(),
                           "Sanganichi"),
                       1998,
                       {"19970101", "19970102", "19970103", "19980101", "19980102",
                        "19980103", "19990101", "19990102", "19990103"}},
        RecurrenceCase{"CountZeroOrBelowAddsNothing",
                       Dated(2, 1, {1998, 1, 5}, kFar, kFar, 0, -3), 1998, {}},
        RecurrenceCase{"FifthMondaysOnly",
                       ByWeekday(8, 1, 5, 1, {1998, 1, 1}, {1998, 12, 31}), 1998,
                       {"19980330", "19980629", "19980831", "19981130"}},
        RecurrenceCase{"LastSundaysByCount",
                       ByWeekday(8, 1, 99, 0, {1998, 11, 1}, kFar, 0, 3), 1998,
                       {"19981129", "19981227", "19990131"}},
        RecurrenceCase{"MonthlyWeekdayCountStartsInTheRangeStartYear",
                       ByWeekday(8, 1, 99, 0, {1990, 11, 1}, kFar, 0, 3), 1998,
                       {"19971130", "19971228", "19980125"}},
        RecurrenceCase{"SecondMondayOfJanuaryEveryYear",
                       ByWeekday(16, 1, 2, 1, {1990, 1, 1}, kFarEnd), 1998,
                       {"19970113", "19980112", "19990111"}},
        RecurrenceCase{"YearlyWeekdayCountStartsAtThePeriodStart",
                       ByWeekday(16, 1, 3, 1, {2003, 9, 1}, kFar, 0, 2), 2004,
                       {"20030915", "20040920"}},
        RecurrenceCase{"WeeklyWeekdayFromThePeriodStart",
                       ByWeekday(4, 1, 1, 5, {1998, 3, 1}, kFar, 0, 3), 1998,
                       {"19980306", "19980313", "19980320"}},
        RecurrenceCase{"WeeklyWeekdayCountStartsInTheRangeStartYear",
                       ByWeekday(4, 1, 1, 5, {1990, 3, 1}, kFar, 0, 2), 1998,
                       {"19970307", "19970314"}},
        RecurrenceCase{"WeekdayOccurrenceOfThreeDays",
                       ByWeekday(16, 1, 2, 1, {1998, 1, 1}, {1998, 12, 31}, 1, 0, 3), 1998,
                       {"19980112", "19980113", "19980114"}},
        RecurrenceCase{"WeekdayOccurrenceOfNoDays",
                       ByWeekday(16, 1, 2, 1, {1998, 1, 1}, {1998, 12, 31}, 1, 0, 0), 1998, {}},
        RecurrenceCase{"WeeklyWithoutAFirstDate",
                       ByWeekday(4, 1, 5, 1, {1998, 2, 1}, {1998, 12, 31}), 1998, {}},
        RecurrenceCase{"Rule3", Titled([] { auto e = NewYear(0, 0); e.rule = 3; return e; }(),
                                       "NewYear"), 1998, {}},
        RecurrenceCase{"Rule32", Titled([] { auto e = NewYear(0, 0); e.rule = 32; return e; }(),
                                        "NewYear"), 1998, {}},
        RecurrenceCase{"BirthdayIsExpandedLikeAnyOther",
                       [] {
                         EventFields e = Dated(16, 1, {1960, 5, 3}, {1960, 5, 3}, kFarEnd);
                         // Category 4 is what IsBirthday answers true for. It changes nothing in
                         // the expansion: the start in 1960 still gives one listing in each of the
                         // three years.
                         e.category = 4;
                         return e;
                       }(),
                       1998, {"19970503", "19980503", "19990503"}}),
    [](const ::testing::TestParamInfo<RecurrenceCase>& info) { return info.param.name; });

TEST(EventCalendarTest, WeekdayHolidayKeepsItsTitleInAYearWhereItsDateMoves) {
  // Coming-of-age day: the second Monday of January, entered on 12 January 1998.
  EventFields day = ByWeekday(16, 1, 2, 1, {1998, 1, 12}, kFarEnd);
  day.title = "Seijin";
  day.category = 2;
  // Shift 320 acts on Sundays. Each occurrence here is a Monday, so no listing may carry the star,
  // even with the holiday category.
  day.shift = 320;
  // The range is 1998 to 2000. The period starts on the second Monday of January 1998 itself, and
  // that first day must still be listed.
  Expanded expanded({day}, 1999);
  // 11 January 1999 and 10 January 2000 differ from the start's day, yet no shift moved
  // them: none of them is a substitute holiday.
  EXPECT_EQ(Listings(expanded.Calendar(), "Seijin"),
            (std::vector<std::string>{"19980112", "19990111", "20000110"}));
}

// On Monday 2 January 2023 the moved A stands before B, and on Sunday 1 January the kept A stands
// before C. Listings within a day thus follow the order of the events in the file.
TEST(EventCalendarTest, DaysKeepTheOrderOfListingAndPointAtTheEvents) {
  Expanded expanded({Titled(NewYear(320, 2), "A"), Titled(Span({2023, 1, 2}, {2023, 1, 2}), "B"),
                     Titled(NewYear(0, 0), "C")},
                    2023);
  EventCalendar& calendar = expanded.Calendar();
  EXPECT_EQ(calendar.ExpandedYear(), 2023);
  EXPECT_EQ(calendar.RangeStart(), CalendarDate(2022, 1, 1));
  EXPECT_EQ(calendar.RangeEnd(), CalendarDate(2024, 12, 31));
  const EventDay* monday = calendar.Lookup("20230102");
  ASSERT_NE(monday, nullptr);
  ASSERT_EQ(monday->size(), 2u);
  // Comparing addresses shows that a listing refers to the calendar's own event and not to a copy.
  // Listings are therefore valid only as long as the loaded events stay in place.
  EXPECT_EQ(&monday->at(0).Event(), &calendar.Events().GetAt(0));
  EXPECT_EQ(&monday->at(1).Event(), &calendar.Events().GetAt(1));
  const EventDay* sunday = calendar.Lookup("20230101");
  ASSERT_NE(sunday, nullptr);
  EXPECT_EQ(sunday->at(0).Event().GetTitle(), "A");
  EXPECT_EQ(sunday->at(1).Event().GetTitle(), "C");
  // A day without listings has no entry in the map, so a lookup gives null and not an empty day.
  EXPECT_EQ(calendar.Lookup("20230103"), nullptr);

  // Another year: the map is built anew, the events stay.
  calendar.ExpandYear(1998);
  EXPECT_EQ(calendar.Lookup("20230101"), nullptr);
  EXPECT_NE(calendar.Lookup("19980101"), nullptr);
  // Both bounds are included, and the dates are numbers in year, month, day form. The result is 3,
  // the number of loaded events, although B has no day in 1998. The single day left in the map
  // shows that the earlier expansion was dropped first.
  EXPECT_EQ(calendar.ExpandEvents(19980101, 19980101), 3);
  EXPECT_EQ(calendar.Days().size(), 1u);
  calendar.ClearDays();
  EXPECT_TRUE(calendar.Days().empty());
  EXPECT_EQ(calendar.Events().GetSize(), 3);
}

TEST(EventCalendarTest, ReadsEveryFieldAtItsOffset) {
  test::JapanClock clock;
  TempFolder folder;
  // The pairs are an offset and the bytes placed there. Neighbouring fields get different values,
  // so a field read from the wrong offset shows up.
  std::string record = test::Bytes(
      512, {{0, "\x05\x06\x07\x08"},
            {4, test::Le16({-2, 300})},
            {8, "Owner"},
            {32, test::Le32(70000) + test::Le32(-5)},
            {40, test::Le16({30, 15, 9, 1, 3, 125, 2, 90, 0})},
            {58, test::Le16({1, 2, 3, 4, 5, 2024})},
            {76, test::Le16({0, 30, 8, 31, 11, 1997})},
            {94, test::Le16({0, 0, 0, 2, 0, 98})},  // years since 1900
            {112, test::ShiftedBytes("\x8F\x6A\x93\xFA")},
            {240, test::Le16({1, 77, 99, 6})},
            {248, test::Le32(123456)},
            {252, test::Le16({1})},
            {254, test::Le16({0, 0, 0, 1, 0, 1990})},
            {272, test::Le16({0, 0, 0, 31, 11, 2099})},
            {290, test::Le16({555})},
            {292, test::Le32(-7)},
            {296, test::Le16({577, 4, 16, 3})},
            {304, "\x01"}});
  // A record of zeros comes first, so the filled one sits at offset 512 and has index 1. This
  // tests the step from record to record as well as the offsets inside one.
  const std::string path = folder.Write("evn/evnlst.qor", std::string(512, '\0') + record);
  EventCalendar calendar;
  ASSERT_EQ(calendar.LoadEventList(path), 2);
  EXPECT_EQ(calendar.Events().path, path);
  EXPECT_EQ(calendar.Events().folder, FolderOf(path));
  EXPECT_EQ(calendar.Events().lastWriteTime, FileLastWriteTime(path));
  const EventItem& e = calendar.Events().GetAt(1);
  EXPECT_EQ(e.recordOffset, 512);
  EXPECT_EQ((std::vector<int>{e.byte0, e.kind, e.alarm, e.byte3, e.leadTime, e.writerNumber}),
            (std::vector<int>{5, 6, 7, 8, -2, 300}));
  EXPECT_EQ(e.writerName, "Owner");
  // 70000 does not fit in 16 bits, so reading too few bytes would fail here. The length of 123456
  // does the same for its field.
  EXPECT_EQ(e.number, 70000);
  EXPECT_EQ(e.field36, -5);
  // Stamps are stored as second, minute, hour, day, month from 0 and year. Month 3 is April, and
  // the year 125 counts from 1900 and gives 2025, while the second stamp's 2024 is taken as it
  // stands.
  EXPECT_EQ(e.created, (DateTime{2025, 4, 1, 9, 15, 30}));
  EXPECT_EQ(e.secondStamp, (DateTime{2024, 6, 4, 3, 2, 1}));
  EXPECT_EQ(e.start, (DateTime{1997, 12, 31, 8, 30, 0}));
  EXPECT_EQ(e.end, (DateTime{1998, 1, 2, 0, 0, 0}));
  EXPECT_EQ(e.GetTitle(), "祝日");
  EXPECT_EQ(e.title, "祝日") << "the event has the schedule's one title";
  EXPECT_EQ(e.dateMode, 1);
  EXPECT_EQ(e.field242, 77);
  EXPECT_EQ(e.week, 99);
  EXPECT_EQ(e.weekday, 6);
  EXPECT_EQ(e.length, 123456);
  EXPECT_EQ(e.endMode, 1);
  EXPECT_EQ(e.periodStart, (DateTime{1990, 1, 1, 0, 0, 0}));
  EXPECT_EQ(e.periodEnd, (DateTime{2099, 12, 31, 0, 0, 0}));
  // The count is signed. A negative one is kept as read, and the expansion then adds nothing for
  // it.
  EXPECT_EQ(e.count, -7);
  EXPECT_EQ(e.shift, 577);
  EXPECT_TRUE(e.IsBirthday());
  EXPECT_EQ(e.rule, 16);
  EXPECT_EQ(e.step, 3);
  EXPECT_EQ(e.holidayColor, 1);

  // Stamps that are not set take the moment of loading.
  const EventItem& blank = calendar.Events().GetAt(0);
  const DateTime now{2025, 4, 1, 9, 15, 30};
  for (const DateTime* stamp : {&blank.secondStamp, &blank.start, &blank.end,
                                &blank.periodStart, &blank.periodEnd}) {
    EXPECT_EQ(*stamp, now);
  }
}

// A missing file and an empty one both count as a list without events: the result is 0 and no
// message appears. A file whose size is not a whole number of records is an error with a message.
TEST(EventCalendarTest, MissingEmptyAndBadLists) {
  test::JapanClock clock;
  TempFolder folder;
  EventCalendar calendar;
  test::MessageCapture messages;
  EXPECT_EQ(calendar.LoadEventList(folder / "evn/evnlst.qor"), 0);
  EXPECT_EQ(calendar.LoadEventList(folder.Write("evn/evnlst.qor", "")), 0);
  EXPECT_TRUE(messages.Texts().empty());

  // One valid event is loaded and expanded first, so that the later checks for emptiness have
  // something to lose.
  const std::string good = folder.Write("good.qor", test::EventBytes(NewYear(0, 2)));
  ASSERT_EQ(calendar.LoadEventList(good), 1);
  calendar.ExpandYear(2025);
  ASSERT_FALSE(calendar.Days().empty());

  // While the message is open the map holds nothing that points at the old events.
  const std::string bad = folder.Write("bad.qor", test::EventBytes(NewYear(0, 2)) + "x");
  // Starts at a value the test does not expect, so a presenter that never ran is told apart from
  // one that saw an empty map.
  size_t daysWhileShown = 99;
  int eventsWhileShown = 99;
  std::string text;
  // Runs inside LoadEventList, at the moment the message is shown. Code that runs then, such as a
  // repaint behind an open box, could read the map, so its state at this point matters.
  SetMessagePresenter([&](const MessageRequest& request) {
    daysWhileShown = calendar.Days().size();
    eventsWhileShown = calendar.Events().GetSize();
    text = request.text;
    return MessageAnswer::kOk;
  });
  EXPECT_EQ(calendar.LoadEventList(bad), -1);
  // The presenter holds references to local variables of this test and must be removed before they
  // go out of scope.
  SetMessagePresenter(nullptr);
  EXPECT_EQ(text, bad + "ファイルの形式が違います");
  EXPECT_EQ(daysWhileShown, 0u);
  EXPECT_EQ(eventsWhileShown, 0);
  EXPECT_EQ(calendar.Events().GetSize(), 0);
  // After a failed load the calendar can still be expanded; with no events the map stays empty.
  calendar.ExpandYear(2025);
  EXPECT_TRUE(calendar.Days().empty());
}

// Records no entry program writes: each loads, and the expansion ends and lists nothing
// outside the range.
TEST(EventCalendarTest, HostileRecordsExpandInBoundedTimeInsideTheRange) {
  constexpr int64_t kMaxCount = 0x7FFFFFFF;
  std::vector<EventFields> events;
  // There is no month 13, so start and end are both refused and read as the moment of loading. The
  // five-day span becomes the single day 1 April 2025.
  EventFields month13 = Span({2025, 13, 1}, {2025, 13, 5});
  month13.title = "Month13";
  events.push_back(month13);
  EventFields day40 = Span({2025, 1, 40}, {2025, 1, 41});
  day40.title = "Day40";
  events.push_back(day40);
  for (int rule : {2, 4, 8, 16}) {
    // A step of 0 or -1 never moves towards the end of the range, so a plain loop over the
    // occurrences would not finish. Each of the four rules gets both steps, in three forms: by
    // period, by count and by weekday.
    for (int step : {0, -1}) {
      EventFields e = Dated(rule, step, {2025, 1, 1}, kFar, kFarEnd);
      // The three forms share one title per step, so a single check covers them under all four
      // rules.
      e.title = "Step" + std::to_string(step);
      events.push_back(e);
      e.endMode = 0;
      e.count = kMaxCount;
      events.push_back(e);
      events.push_back(Titled(ByWeekday(rule, step, 1, 1, kFar, kFarEnd), e.title));
    }
  }
  // The largest counts, from far before the range, every day and every year.
  events.push_back(Titled(Dated(2, 1, {1900, 1, 1}, kFar, kFar, 0, kMaxCount), "Daily"));
  events.push_back(Titled(Dated(16, 1, {1900, 1, 1}, kFar, kFar, 0, kMaxCount), "Yearly"));
  events.push_back(Titled(Dated(8, 1, {1900, 1, 1}, kFar, kFar, 0, kMaxCount), "Monthly"));
  // As a signed 32-bit number this count is negative, so the event must list nothing, like any
  // count of zero or below.
  events.push_back(Titled(Dated(2, 1, {1900, 1, 1}, kFar, kFar, 0, 0x80000000), "Count2e31"));
  events.push_back(Titled(ByWeekday(4, 1, 1, 1, kFar, kFar, 0, kMaxCount), "Weekly"));
  // The first occurrence is in January 1900 and the next would be 32767 years later, in 34667. No
  // date in the range is hit.
  events.push_back(
      Titled(ByWeekday(16, 32767, 2, 1, {1900, 1, 1}, kFar, 0, kMaxCount), "HugeStep"));
  // Occurrences as long as they can be, overlapping every day of the range.
  events.push_back(Titled(Dated(2, 1, {1900, 1, 1}, kFar, kFar, 0, kMaxCount, {9999, 12, 31}),
                          "LongDaily"));
  events.push_back(Titled(ByWeekday(8, 1, 1, 1, kFar, kFarEnd, 1, 0, kMaxCount), "LongWeekday"));
  // A shift back from Sunday meets the same Sunday again on every following day.
  EventFields stuck = ByWeekday(16, 1, 1, 0, {2025, 1, 1}, kFarEnd, 1, 0, kMaxCount);
  // Shift 576 moves a Sunday back to Saturday. The first Sunday of January 2025 is the 5th, so the
  // first listing is "20250104*".
  stuck.shift = 576;
  events.push_back(Titled(stuck, "Stuck"));
  events.push_back(Titled(Span({1900, 1, 1}, {9999, 12, 31}), "LongSpan"));

  Expanded expanded(events, 2025);
  // Loading accepts each of these records; it is the expansion that has to cope with their values.
  ASSERT_EQ(expanded.Loaded(), static_cast<int>(events.size()));
  const EventCalendar& calendar = expanded.Calendar();
  for (const auto& [key, day] : calendar.Days()) {
    ASSERT_GE(key, "20240101");
    ASSERT_LE(key, "20261231");
    // The bounds above compare text, which a key such as "20250230" would pass. Building the date
    // from its parts catches days that do not exist.
    const CalendarDate date(std::stoi(key.substr(0, 4)), std::stoi(key.substr(4, 2)),
                            std::stoi(key.substr(6, 2)));
    ASSERT_TRUE(date.IsValid()) << key;
  }
  for (const char* title : {"Step0", "Step-1", "Count2e31"}) {
    EXPECT_TRUE(Listings(calendar, title).empty()) << title;
  }
  // A refused stamp reads as not set, the moment of loading (1 April 2025).
  EXPECT_EQ(Listings(calendar, "Month13"), std::vector<std::string>{"20250401"});
  EXPECT_EQ(Listings(calendar, "Day40"), std::vector<std::string>{"20250401"});
  // The range 2024 to 2026 begins with a leap year and has 1096 days. A start in 1900 means 45290
  // daily steps before the first of them.
  EXPECT_EQ(Listings(calendar, "Daily").size(), 366u + 365u + 365u);
  EXPECT_EQ(Listings(calendar, "Yearly"),
            (std::vector<std::string>{"20240101", "20250101", "20260101"}));
  // One listing for each of the twelve months in three years.
  EXPECT_EQ(Listings(calendar, "Monthly").size(), 36u);
  // 1 January 2024 is a Monday, so the first weekly listing falls on the first day of the range.
  EXPECT_EQ(Listings(calendar, "Weekly").front(), "20240101");
  EXPECT_TRUE(Listings(calendar, "HugeStep").empty());
  EXPECT_EQ(Listings(calendar, "LongSpan").size(), 366u + 365u + 365u);
  EXPECT_EQ(Listings(calendar, "Stuck").front(), "20250104*");
  for (const char* title : {"LongDaily", "LongWeekday", "Stuck"}) {
    // Long occurrences that overlap would multiply the listings, so the number for one event has
    // an upper bound. These three titles belong to one event each, which lets the total be
    // compared with it.
    EXPECT_LE(Listings(calendar, title).size(),
              static_cast<size_t>(EventCalendar::kListingsPerEvent))
        << title;
  }
}

}  // namespace
}  // namespace qor
