#include "graduate_line.h"

namespace graduate_survey {

namespace {

constexpr std::size_t TotalWidth() {
  std::size_t total = 0;
  for (const Column& column : kGraduateLayout) total += column.width;
  return total;
}

static_assert(TotalWidth() == kGraduateLineWidth, "the columns must fill the line exactly");

}  // namespace

std::string GraduateLine(const frame::ExportRecord& record) {
  std::string line;
  line.reserve(kGraduateLineWidth);
  for (std::size_t field = 0; field < kGraduateLayout.size(); ++field) {
    const Column& column = kGraduateLayout[field];
    AppendFitted(line, record.Field(field), column.width, column.alignment);
  }
  return line;
}

}  // namespace graduate_survey
