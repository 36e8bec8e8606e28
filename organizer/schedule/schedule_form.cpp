#include "organizer/schedule/schedule_form.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

#include "organizer/calendar/calendar_date.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

using Form = ScheduleForm;

constexpr char kNotANumber[] = "整数を入力してください";
constexpr char kTitleTooLong[] = "表題は 127 バイト以内で入力してください";
constexpr char kTitleNotStorable[] = "表題に使えない文字があります";

// The numbers of the form in the order they are checked. A day's range ends at the days of
// its row's month.
enum Slot : size_t {
  kLead,
  kEndDay,
  kEndHour,
  kEndMinute,
  kEndMonth,
  kEndYear,
  kStartDay,
  kStartHour,
  kStartMinute,
  kStartMonth,
  kStartYear,
  kSlots,
};

struct NumberCheck {
  int controlId;
  std::string Form::*text;
  int low;
  int high;
  // For a day: the month and year of its row, else nullptr.
  std::string Form::*month = nullptr;
  std::string Form::*year = nullptr;
  // A year: one or two digits name a year of the 1900s.
  bool isYear = false;
};

constexpr NumberCheck kChecks[kSlots] = {
    {Form::kLeadTimeId, &Form::leadTime, 0, Form::kLongestLead},
    {Form::kEndDayId, &Form::endDay, 1, 31, &Form::endMonth, &Form::endYear},
    {Form::kEndHourId, &Form::endHour, 0, 23},
    {Form::kEndMinuteId, &Form::endMinute, 0, 59},
    {Form::kEndMonthId, &Form::endMonth, 1, 12},
    {Form::kEndYearId, &Form::endYear, Form::kFirstYear, Form::kLastYear, nullptr, nullptr, true},
    {Form::kStartDayId, &Form::startDay, 1, 31, &Form::startMonth, &Form::startYear},
    {Form::kStartHourId, &Form::startHour, 0, 23},
    {Form::kStartMinuteId, &Form::startMinute, 0, 59},
    {Form::kStartMonthId, &Form::startMonth, 1, 12},
    {Form::kStartYearId, &Form::startYear, Form::kFirstYear, Form::kLastYear, nullptr, nullptr, true},
};

// The edits of each row, in the order of a Moment's fields.
constexpr std::string Form::*kRowTexts[2][5] = {
    {&Form::startYear, &Form::startMonth, &Form::startDay, &Form::startHour, &Form::startMinute},
    {&Form::endYear, &Form::endMonth, &Form::endDay, &Form::endHour, &Form::endMinute},
};

// A whole decimal number, blanks around it allowed, an optional sign; nullopt for anything
// else (an empty edit included).
std::optional<int> WholeNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string RangeMessage(int low, int high) {
  char text[96];
  std::snprintf(text, sizeof text, "%d から %d までの整数を入力してください", low, high);
  return text;
}

// 0 to 99 stand for 1900 to 1999; every other value as typed.
int FullYear(int value) { return value >= 0 && value < 100 ? value + 1900 : value; }

bool InRange(const std::optional<int>& value, int low, int high) {
  return value && *value >= low && *value <= high;
}

// The last day of a day's range: that of its row's month once month and year are valid.
int LastDay(const Form& form, const NumberCheck& check) {
  const std::optional<int> month = WholeNumber(form.*check.month);
  const std::optional<int> year = WholeNumber(form.*check.year);
  if (!InRange(month, 1, 12) || !year || !InRange(FullYear(*year), Form::kFirstYear, Form::kLastYear)) {
    return check.high;
  }
  return CalendarDate::DaysInMonth(FullYear(*year), *month);
}

std::optional<Form::Failure> CheckTitle(const std::string& title) {
  const std::optional<size_t> bytes = Cp932Codec::ByteCount(title);
  if (!bytes) return Form::Failure{Form::kTitleId, kTitleNotStorable};
  if (*bytes > Form::kTitleBytes) return Form::Failure{Form::kTitleId, kTitleTooLong};
  return std::nullopt;
}

}  // namespace

void ScheduleForm::SetRow(Row row, const Moment& moment) {
  const int values[] = {moment.year, moment.month, moment.day, moment.hour, moment.minute};
  const auto& texts = kRowTexts[row == Row::kStart ? 0 : 1];
  for (size_t i = 0; i < std::size(values); ++i) this->*texts[i] = std::to_string(values[i]);
}

std::variant<ScheduleForm::Checked, ScheduleForm::Failure> ScheduleForm::Check() const {
  if (std::optional<Failure> failure = CheckTitle(title)) return *failure;
  // The alarm is a check box: it holds no value that could fail.
  int values[kSlots] = {};
  for (size_t slot = 0; slot < kSlots; ++slot) {
    const NumberCheck& check = kChecks[slot];
    std::optional<int> value = WholeNumber(this->*check.text);
    if (!value) return Failure{check.controlId, kNotANumber};
    if (check.isYear) value = FullYear(*value);
    const int high = check.month ? LastDay(*this, check) : check.high;
    if (*value < check.low || *value > high) {
      return Failure{check.controlId, RangeMessage(check.low, high)};
    }
    values[slot] = *value;
  }
  Checked checked;
  checked.title = title;
  checked.alarm = alarm;
  checked.leadTime = values[kLead];
  checked.start = {values[kStartYear], values[kStartMonth], values[kStartDay], values[kStartHour],
                   values[kStartMinute]};
  checked.end = {values[kEndYear], values[kEndMonth], values[kEndDay], values[kEndHour],
                 values[kEndMinute]};
  checked.personal = personal;
  return checked;
}

}  // namespace qor
