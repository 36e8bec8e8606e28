#!/usr/bin/python3
"""Writes lunar_month_table.cpp: the months of the Japanese old calendar from the one that
holds 1 January 1900 (lunar 1899/12) to lunar 2100/12.

Computed with PyEphem (Debian package python3-ephem: apt-get install python3-ephem), which
is needed only to run this script; the build uses the generated file.

The rules of the old calendar as published today:
- a month starts on the day, in Japan Standard Time, of a new moon;
- the month holding the winter solstice (solar longitude 270 degrees) is month 11;
- when thirteen months lie from one month 11 to the next, the first of them holding no
  principal term (中気, a solar longitude that is a multiple of 30 degrees) is the leap
  month and takes the number of the month before it.
That rule gives the published conventions where the stricter rule of fixed principal terms
is ambiguous (1984: 閏10月 from 23 Nov 1984; 2033: 閏11月 from 22 Dec 2033). The rows of lunar
1991 to 1999 are checked against the published starts before anything is written.

Usage: make_lunar_month_table.py [output path]
"""

import math
import os
import sys

import ephem

JST = 9.0 / 24.0
FIRST_YEAR, LAST_YEAR = 1900, 2100


def jdn_of_moment(moment):
    """The Julian Day Number of the JST civil day holding the ephem moment (UT)."""
    y, m, d, *_ = ephem.Date(moment + JST).tuple()
    return jdn(y, m, d)


def jdn(y, m, d):
    a = (14 - m) // 12
    yy = y + 4800 - a
    mm = m + 12 * a - 3
    return d + (153 * mm + 2) // 5 + 365 * yy + yy // 4 - yy // 100 + yy // 400 - 32045


def sun_longitude(moment):
    sun = ephem.Sun(moment)
    return math.degrees(ephem.Ecliptic(sun, epoch=moment).lon)


def term_moment(target, guess):
    """The moment near guess at which the sun's apparent longitude is target degrees."""
    t = ephem.Date(guess)
    for _ in range(50):
        diff = (target - sun_longitude(t) + 180.0) % 360.0 - 180.0
        t = ephem.Date(t + diff / 360.0 * 365.2422)
        if abs(diff) < 1e-7:
            break
    return t


def principal_terms(first_year, last_year):
    """JDNs of every principal term, with the month number each one names."""
    terms = []
    for year in range(first_year, last_year + 1):
        for k in range(12):
            longitude = (270 + 30 * k) % 360
            # Rough date of the term: the winter solstice near 22 Dec of the year before,
            # then about 30.44 days per term.
            guess = ephem.Date((year - 1, 12, 22)) + 30.44 * k
            moment = term_moment(longitude, guess)
            month = (11 + k - 1) % 12 + 1
            terms.append((jdn_of_moment(moment), month, longitude))
    terms.sort()
    return terms


def new_moon_days(first_year, last_year):
    days = []
    t = ephem.Date((first_year, 1, 1))
    end = ephem.Date((last_year + 1, 1, 1))
    while t < end:
        t = ephem.next_new_moon(t)
        days.append(jdn_of_moment(t))
        t = ephem.Date(t + 1)
    return days


def months(first_year, last_year):
    """Rows (lunar year, leap, month, first day) in calendar order."""
    starts = new_moon_days(first_year - 3, last_year + 3)
    terms = principal_terms(first_year - 2, last_year + 2)
    solstices = [day for day, _, longitude in terms if longitude == 270]

    def holds(index, day):
        return starts[index] <= day < starts[index + 1]

    def month_of(day):
        return next(i for i in range(len(starts) - 1) if holds(i, day))

    def has_term(index):
        return any(holds(index, day) for day, _, _ in terms)

    elevens = [month_of(day) for day in solstices]
    rows = []
    for eleven, next_eleven in zip(elevens, elevens[1:]):
        span = next_eleven - eleven
        leap_index = None
        if span == 13:
            leap_index = next(i for i in range(eleven + 1, next_eleven) if not has_term(i))
        elif span != 12:
            raise SystemExit("%d months between two winter solstices" % span)
        number = 11
        for index in range(eleven, next_eleven):
            if index == leap_index:
                rows.append([0, 1, number, starts[index]])
                continue
            if index != eleven:
                number = number % 12 + 1
            rows.append([0, 0, number, starts[index]])
    # The lunar year starts with month 1: it is the civil year of that month's first day.
    year = None
    for row in rows:
        if row[2] == 1 and row[1] == 0:
            year = civil_year(row[3])
        row[0] = year if year is not None else 0
    # The months before the first month 1 belong to the lunar year before it.
    first_new_year = next(r[0] for r in rows if r[0])
    for row in rows:
        if row[0] == 0:
            row[0] = first_new_year - 1
    end_day = next(r[3] for r in rows if r[0] == last_year + 1 and r[2] == 1 and r[1] == 0)
    # From the month holding 1 January of the first year, so that every civil day of the
    # calendar's years has its old-calendar date.
    first_day = jdn(first_year, 1, 1)
    start = max(i for i, r in enumerate(rows) if r[3] <= first_day)
    rows = [r for r in rows[start:] if r[0] <= last_year]
    return rows, end_day


def civil_year(jdn):
    l = jdn + 68569
    n = 4 * l // 146097
    l = l - (146097 * n + 3) // 4
    i = 4000 * (l + 1) // 1461001
    l = l - 1461 * i // 4 + 31
    j = 80 * l // 2447
    l = j // 11
    return 100 * (n - 49) + i + l


# Published month starts the table must reproduce: (row of lunar 1991/1 onwards, year,
# leap, month, first day).
PUBLISHED = [
    (0, 1991, 0, 1, 2448303),
    (27, 1993, 1, 3, 2449100),
    (57, 1995, 1, 8, 2449986),
    (91, 1998, 1, 5, 2450989),
    (109, 1999, 0, 11, 2451521),
    (110, 1999, 0, 12, 2451551),
]
CONVENTIONS = [(1984, 1, 10, 2446028), (2033, 1, 11, 2463954)]


def check(rows):
    base = next(i for i, r in enumerate(rows) if r[0] == 1991 and r[2] == 1)
    nineties = [r for r in rows if 1991 <= r[0] <= 1999]
    if len(nineties) != 111:
        raise SystemExit("lunar 1991-1999 has %d months" % len(nineties))
    for index, year, leap, month, first in PUBLISHED:
        if rows[base + index] != [year, leap, month, first]:
            raise SystemExit("row %d is %s" % (index, rows[base + index]))
    for year, leap, month, first in CONVENTIONS:
        if [year, leap, month, first] not in rows:
            raise SystemExit("no %s" % [year, leap, month, first])
    for before, after in zip(rows, rows[1:]):
        if after[3] - before[3] not in (29, 30):
            raise SystemExit("month of bad length at %s" % before)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "lunar_month_table.cpp")
    rows, end_day = months(FIRST_YEAR, LAST_YEAR)
    check(rows)
    lines = [
        "// Generated by tools/make_lunar_month_table.py; do not edit.",
        '#include "organizer/calendar/lunar_month_table.h"',
        "",
        "namespace qor {",
        "namespace {",
        "",
        "constexpr LunarMonthRow kRows[] = {",
    ]
    for year, leap, month, first in rows:
        lines.append("    {%d, %d, %d, %d}," % (year, leap, month, first))
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "std::span<const LunarMonthRow> LunarMonthTable::Rows() { return kRows; }",
        "",
        "int32_t LunarMonthTable::EndDay() { return %d; }" % end_day,
        "",
        "}  // namespace qor",
        "",
    ]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
