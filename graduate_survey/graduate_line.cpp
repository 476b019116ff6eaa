#include "graduate_line.h"

#include <algorithm>

namespace graduate_survey {

namespace {

constexpr std::size_t TotalWidth() {
  std::size_t total = 0;
  for (const Column& column : kGraduateLayout) total += column.width;
  return total;
}

static_assert(TotalWidth() == kGraduateLineWidth, "the columns must fill the line exactly");

// Writes the text fitted into a column of `width` blanks that starts at `column`.
void PlaceFitted(char* column, std::string_view text, std::size_t width, Alignment alignment) {
  const std::size_t kept = std::min(text.size(), width);
  if (alignment == Alignment::kLeft) {
    // A longer text loses its end.
    text.copy(column, kept);
  } else {
    // A longer text loses its beginning; a shorter one has the blanks in front.
    text.substr(text.size() - kept).copy(column + width - kept, kept);
  }
}

}  // namespace

std::string FitLeft(std::string_view text, std::size_t width) {
  std::string out(width, ' ');
  PlaceFitted(out.data(), text, width, Alignment::kLeft);
  return out;
}

std::string FitRight(std::string_view text, std::size_t width) {
  std::string out(width, ' ');
  PlaceFitted(out.data(), text, width, Alignment::kRight);
  return out;
}

// The line starts as blanks and each field is copied into its column: only the bytes of the
// texts are written, never the filling.
std::string GraduateLine(const frame::ExportRecord& record) {
  std::string line;
  WriteGraduateLine(line, record);
  return line;
}

void WriteGraduateLine(std::string& line, const frame::ExportRecord& record) {
  line.assign(kGraduateLineWidth, ' ');
  std::size_t columnStart = 0;
  for (std::size_t field = 0; field < kGraduateLayout.size(); ++field) {
    const Column& column = kGraduateLayout[field];
    PlaceFitted(line.data() + columnStart, record.Field(field), column.width, column.alignment);
    columnStart += column.width;
  }
}

}  // namespace graduate_survey
