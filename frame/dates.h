// The reading of a field as a calendar date, and the two written forms of a date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frame {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A normalised field is a date when it is day, month and year separated by "/", "-" or "."
// (the same separator twice), day and month of one or two digits, the year of four digits or of
// two (00-29 for 2000-2029, 30-99 for 1930-1999); or the ISO form yyyy-mm-dd. The day must
// exist in that month of that year; day and month are never swapped. Nothing else is a date.
std::optional<CalendarDate> ReadDate(std::string_view field);

// Four digits of the year, two of the month, two of the day, no separators: 19960305.
std::string DocumentDate(const CalendarDate& date);
// Two digits of the day, of the month, four of the year, with "/": 05/03/1996.
std::string DayMonthYearText(const CalendarDate& date);

}  // namespace frame
