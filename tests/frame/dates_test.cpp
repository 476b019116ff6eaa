/*
 * Checks that ReadDate accepts day-month-year dates with one separator (slash, dash or dot) and
 * ISO year-month-day dates, and refuses any other shape, any impossible day and any stray
 * character. Each date read is written back with DocumentDate, so reading and the eight-digit form
 * are tested together, and both writers are compared with snprintf over a grid of dates.
 */
#include "dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace frame {
namespace {

TEST(ReadDate, AcceptsDayMonthYearAndIsoForms) {
  struct Case {
    std::string text;
    std::string digits;  // DocumentDate of the value
  };
  // Two-digit years split at 30: 29 reads as 2029, 30 as 1930 and 00 as 2000. 29 February passes
  // in 2000 and 2024, and 0001 is the lowest year taken.
  const std::vector<Case> cases = {
      {"05/03/1996", "19960305"}, {"5/3/1996", "19960305"},   {"5-3-1996", "19960305"},
      {"5.3.1996", "19960305"},   {"05/03/96", "19960305"},   {"05/03/29", "20290305"},
      {"05/03/30", "19300305"},   {"05/03/00", "20000305"},   {"1996-03-05", "19960305"},
      {"29/02/2000", "20000229"}, {"29/02/2024", "20240229"}, {"31/12/9999", "99991231"},
      {"05-03-1996", "19960305"}, {"05.03.1996", "19960305"}, {"01/01/0001", "00010101"},
  };
  for (const Case& c : cases) {
    const auto date = ReadDate(c.text);
    // ASSERT stops here because the next line dereferences the date.
    ASSERT_TRUE(date.has_value()) << c.text;
    EXPECT_EQ(DocumentDate(*date), c.digits) << c.text;
  }
}

TEST(ReadDate, RefusesEverythingElse) {
  // Refused cases include mixed separators, an ISO date without two-digit month and day or with
  // dots, 31 in a 30-day month, 29 February in 1900 and 2023, year 0000, a leading blank and a
  // trailing carriage return.
  const std::vector<std::string> notDates = {
      "",           "05/03",        "05/03/1996 10:00", "5 MARZO 1996", "05/03-1996",
      "31/04/1996", "29/02/1900",   "29/02/2023",       "00/03/1996",   "05/13/1996",
      "05/00/1996", "05/03/199",    "05/03/19961",      "123/03/1996",  "1996/03/05",
      "1996-3-5",   "1996.03.05",   "05/03/0000",       "X5/03/1996",   " 05/03/1996",
      "05//1996",   "0005/03/1996", "05.03/1996",       "0a/03/1996",   "05/0b/1996",
      "05/03/19x6", "05/03/ 996",   "31/11/2024",       "05/03/1996\r"};
  for (const std::string& text : notDates) EXPECT_FALSE(ReadDate(text)) << text;
}

TEST(DateForms, WriteLeadingZeros) {
  EXPECT_EQ(DocumentDate({1996, 3, 5}), "19960305");
  EXPECT_EQ(DayMonthYearText({1996, 3, 5}), "05/03/1996");
}

// Both forms are written two digits at a time from a table: every day of every month, over
// years of one to four digits, against the plain formatting.
TEST(DateForms, EveryDayIsWrittenAsFormatted) {
  for (const int year : {0, 7, 1930, 1996, 1999, 2000, 2029, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const CalendarDate date{.year = year, .month = month, .day = day};
        // The grid holds impossible dates such as 31/02, so the writers format the fields without
        // checking them. Sixteen bytes hold the ten characters and the terminator.
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d/%02d/%04d", day, month, year);
        ASSERT_EQ(DayMonthYearText(date), expected);
        std::snprintf(expected, sizeof expected, "%04d%02d%02d", year, month, day);
        ASSERT_EQ(DocumentDate(date), expected);
      }
    }
  }
}

}  // namespace
}  // namespace frame
