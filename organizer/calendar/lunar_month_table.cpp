/*
 * Gives the lunar date lookup an empty table ending at day 0.
 */
#include "organizer/calendar/lunar_month_table.h"

namespace qor {

std::span<const LunarMonthRow> LunarMonthTable::Rows() { return {}; }

int32_t LunarMonthTable::EndDay() { return 0; }

}  // namespace qor
