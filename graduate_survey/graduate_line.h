// The line of one student in the graduates document: fields 0 to 19 in index order, each
// fitted to its column, nothing between them. The document has no header, no trailer and no
// delimiter; the receiving office reads it by column.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "export_reader.h"

namespace graduate_survey {

// Fitting a text into a fixed-width column: filled with blanks or cut, on the left or on the
// right. Texts are single-byte, so a character is a byte.
enum class Alignment { kLeft, kRight };

struct Column {
  std::size_t width;
  Alignment alignment;
};

// Appends the text fitted into the column to `line`. Aligned left: the text followed by blanks
// up to the width, or its first `width` characters when longer. Aligned right: blanks followed
// by the text, or its last `width` characters when longer.
void AppendFitted(std::string& line, std::string_view text, Column column);

// The column of each export field 0 to 19, in the order they stand on the line. Only field 15
// and the exam grade (field 19) are aligned right: a short grade gets blanks in front.
inline constexpr std::array<Column, 20> kGraduateLayout{{
    {40, Alignment::kLeft},  // 0: columns 1-40
    {25, Alignment::kLeft},  // 1: 41-65
    {40, Alignment::kLeft},  // 2: 66-105
    {25, Alignment::kLeft},  // 3: 106-130
    {45, Alignment::kLeft},  // 4: residence address, 131-175
    {45, Alignment::kLeft},  // 5: residence municipality, 176-220
    {2, Alignment::kLeft},   // 6: residence province, 221-222
    {5, Alignment::kLeft},   // 7: 223-227
    {4, Alignment::kLeft},   // 8: 228-231
    {12, Alignment::kLeft},  // 9: 232-243
    {4, Alignment::kLeft},   // 10: 244-247
    {12, Alignment::kLeft},  // 11: 248-259
    {40, Alignment::kLeft},  // 12: surname, 260-299
    {25, Alignment::kLeft},  // 13: first name, 300-324
    {1, Alignment::kLeft},   // 14: sex, 325
    {2, Alignment::kRight},  // 15: 326-327
    {2, Alignment::kLeft},   // 16: 328-329
    {1, Alignment::kLeft},   // 17: middle school grade, 330
    {1, Alignment::kLeft},   // 18: 331
    {3, Alignment::kRight},  // 19: exam grade, 332-334
}};

inline constexpr std::size_t kGraduateLineWidth = 334;

// The student's line without its line end, exactly kGraduateLineWidth characters. The record
// must be complete (IsComplete); fields are written as the export holds them, grades included.
std::string GraduateLine(const frame::ExportRecord& record);

}  // namespace graduate_survey
