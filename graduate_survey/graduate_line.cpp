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

void AppendFitted(std::string& out, std::string_view text, std::size_t width, Alignment alignment) {
  if (text.size() >= width) {
    // A longer text loses its end when aligned left, its beginning when aligned right.
    out.append(alignment == Alignment::kLeft ? text.substr(0, width)
                                             : text.substr(text.size() - width));
    return;
  }
  const std::size_t fill = width - text.size();
  if (alignment == Alignment::kRight) out.append(fill, ' ');
  out.append(text);
  if (alignment == Alignment::kLeft) out.append(fill, ' ');
}

std::string FitLeft(std::string_view text, std::size_t width) {
  std::string out;
  AppendFitted(out, text, width, Alignment::kLeft);
  return out;
}

std::string FitRight(std::string_view text, std::size_t width) {
  std::string out;
  AppendFitted(out, text, width, Alignment::kRight);
  return out;
}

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
