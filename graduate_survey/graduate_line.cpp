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

std::string FitLeft(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(text) + std::string(width - text.size(), ' ');
}

std::string FitRight(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string GraduateLine(const frame::ExportRecord& record) {
  std::string line;
  for (std::size_t field = 0; field < kGraduateLayout.size(); ++field) {
    const Column& column = kGraduateLayout[field];
    const std::string_view text = record.Field(field);
    line += column.alignment == Alignment::kLeft ? FitLeft(text, column.width)
                                                 : FitRight(text, column.width);
  }
  return line;
}

}  // namespace graduate_survey
