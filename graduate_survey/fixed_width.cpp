/*
 * Fits a text to a column width by cutting or padding with blanks. AppendFitted does the work;
 * FitLeft and FitRight each build a fresh string through it.
 */
#include "fixed_width.h"

namespace graduate_survey {

void AppendFitted(std::string& out, std::string_view text, std::size_t width, Alignment alignment) {
  // A text exactly as wide as the column takes this branch and is copied whole, with no blanks.
  if (text.size() >= width) {
    // A longer text loses its end when aligned left, its beginning when aligned right.
    out.append(alignment == Alignment::kLeft ? text.substr(0, width)
                                             : text.substr(text.size() - width));
    return;
  }
  // "ab" in width 5 gets 3 blanks: "   ab" aligned right, "ab   " aligned left.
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

}  // namespace graduate_survey
