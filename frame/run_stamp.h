// The moment of a run, taken once at its start, and the clock it is taken from.
#pragma once

#include <functional>
#include <string>

#include "dates.h"

namespace frame {

struct RunStamp {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // yyyy-mm-dd and hh-mm-ss (24-hour clock): the date and time every name of the run carries.
  std::string dateText() const;
  std::string timeText() const;
  CalendarDate date() const { return {year, month, day}; }
};

// The moment one second after `stamp`, on the calendar (day, month and year roll over).
RunStamp NextSecond(const RunStamp& stamp);

// Gives the local date and time to the second. Tests inject a fixed one.
using Clock = std::function<RunStamp()>;

// The machine's local clock.
RunStamp LocalNow();

}  // namespace frame
