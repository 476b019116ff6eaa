#include "run_stamp.h"

#include <cstdio>
#include <ctime>

namespace frame {

std::string RunStamp::dateText() const {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string RunStamp::timeText() const {
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", hour, minute, second);
  return text;
}

RunStamp LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return RunStamp{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace frame
