/*
 * Parses a text field into a day, month and year that exist, and writes a date back as eight bare
 * digits or as day/month/year. ReadDate reads three digit runs around one repeated separator and
 * picks the ISO order or the day-first order from the lengths of those runs. It then hands the
 * numbers to Checked, which alone decides whether the date exists. Both writers build every part
 * with AppendTwoDigits, giving the year as its hundreds and then its last two digits.
 */
#include "dates.h"

namespace frame {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of digits starting at pos; gives its length (0 when none) and value.
std::size_t ReadDigits(std::string_view text, std::size_t pos, int& value) {
  std::size_t length = 0;
  value = 0;
  // At most five digits are taken, so the value stays far below int overflow. A sixth digit is
  // then left where ReadDate expects a separator or the end, and the field is refused.
  while (pos + length < text.size() && IsDigit(text[pos + length]) && length < 5) {
    value = value * 10 + (text[pos + length] - '0');
    ++length;
  }
  return length;
}

bool IsLeapYear(int year) {
  // Gregorian rule: 1996 and 2000 are leap years, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarDate> Checked(int year, int month, int day) {
  // The month is tested before DaysInMonth runs, so the table is only indexed with 1 to 12; a year
  // of 0 is refused.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  return CalendarDate{year, month, day};
}

bool IsSeparator(char c) {
  return c == '/' || c == '-' || c == '.';
}

}  // namespace

std::optional<CalendarDate> ReadDate(std::string_view field) {
  int first = 0;
  int second = 0;
  int third = 0;
  std::size_t pos = 0;
  const std::size_t firstLength = ReadDigits(field, pos, first);
  pos += firstLength;
  if (firstLength == 0 || pos >= field.size() || !IsSeparator(field[pos])) return std::nullopt;
  const char separator = field[pos++];
  const std::size_t secondLength = ReadDigits(field, pos, second);
  pos += secondLength;
  if (secondLength == 0 || pos >= field.size() || field[pos] != separator) return std::nullopt;
  ++pos;
  const std::size_t thirdLength = ReadDigits(field, pos, third);
  pos += thirdLength;
  if (thirdLength == 0 || pos != field.size()) return std::nullopt;

  if (firstLength == 4) {  // ISO: yyyy-mm-dd
    if (separator != '-' || secondLength != 2 || thirdLength != 2) return std::nullopt;
    return Checked(first, second, third);
  }
  if (firstLength > 2 || secondLength > 2) return std::nullopt;
  if (thirdLength == 2) {
    // The pivot is 30: "05/03/29" gives 2029 and "05/03/30" gives 1930.
    third += third < 30 ? 2000 : 1900;
  } else if (thirdLength != 4) {
    return std::nullopt;
  }
  // Day first: "5.3.96" becomes Checked(1996, 3, 5).
  return Checked(third, second, first);
}

namespace {

// The last two decimal digits of a number that is not negative.
void AppendTwoDigits(std::string& text, int number) {
  // The tens digit alone, so a year of 1996 passed whole writes "96".
  text += static_cast<char>('0' + number / 10 % 10);
  text += static_cast<char>('0' + number % 10);
}

}  // namespace

// The parts of a calendar date are positive, and its year has four digits at most.
std::string DocumentDate(const CalendarDate& date) {
  std::string text;
  AppendTwoDigits(text, date.year / 100);
  AppendTwoDigits(text, date.year);
  AppendTwoDigits(text, date.month);
  AppendTwoDigits(text, date.day);
  return text;
}

std::string DayMonthYearText(const CalendarDate& date) {
  std::string text;
  AppendTwoDigits(text, date.day);
  text += '/';
  AppendTwoDigits(text, date.month);
  text += '/';
  AppendTwoDigits(text, date.year / 100);
  AppendTwoDigits(text, date.year);
  return text;
}

}  // namespace frame
