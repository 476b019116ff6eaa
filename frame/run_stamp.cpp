/*
 * Formats a RunStamp's date and time as the texts of the run's names, steps a stamp forward one
 * second on the calendar with std::chrono, and reads the machine's local clock.
 */
#include "run_stamp.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace frame {

std::string RunStamp::dateText() const {
  char text[48];
  // Zero-padded: 2010, 3, 7 gives "2010-03-07". The 48-byte buffer leaves room for any int values.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string RunStamp::timeText() const {
  char text[48];
  // Dashes stand where colons would usually be: 9, 5, 0 gives "09-05-00".
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", hour, minute, second);
  return text;
}

RunStamp NextSecond(const RunStamp& stamp) {
  using namespace std::chrono;
  const sys_days day{year{stamp.year} / month{static_cast<unsigned>(stamp.month)} /
                     std::chrono::day{static_cast<unsigned>(stamp.day)}};
  const sys_seconds moment =
      day + hours{stamp.hour} + minutes{stamp.minute} + seconds{stamp.second + 1};
  // Flooring to days gives the new calendar day; what is left of the moment after that day is the
  // time of day.
  const sys_days nextDay = floor<days>(moment);
  const year_month_day date{nextDay};
  const hh_mm_ss time{moment - nextDay};
  return RunStamp{static_cast<int>(date.year()),
                  static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())),
                  static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count())};
}

RunStamp LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  return RunStamp{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace frame
