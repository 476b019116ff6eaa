/*
 * Builds a student's line by fitting each export field into its layout column, in index order. A
 * compile-time check holds the column widths to the line width.
 */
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

}  // namespace

void AppendFitted(std::string& line, std::string_view text, Column column) {
  const std::size_t kept = std::min(text.size(), column.width);
  // A 1-character grade in the 3-wide right column keeps its 1 character and gets 2 blanks in
  // front.
  const std::size_t blanks = column.width - kept;
  if (column.alignment == Alignment::kLeft) {
    line.append(text.substr(0, kept)).append(blanks, ' ');
  } else {
    line.append(blanks, ' ').append(text.substr(text.size() - kept));
  }
}

std::string GraduateLine(const frame::ExportRecord& record) {
  std::string line;
  line.reserve(kGraduateLineWidth);
  for (std::size_t field = 0; field < kGraduateLayout.size(); ++field) {
    AppendFitted(line, record.Field(field), kGraduateLayout[field]);
  }
  return line;
}

}  // namespace graduate_survey
