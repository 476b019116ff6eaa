// Export lines for the tests: a good record of a present pupil, changed field by field.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "exam_record.h"
#include "exam_results_program.h"
#include "export_reader.h"

namespace exam_results::testing {

using Changes = std::vector<std::pair<ExamField, std::string>>;

// Every field of a pupil who sat the exam and whose record passes every check.
inline std::array<std::string, kExamFieldCount> GoodFields() {
  return {"TOIS03400X", "2009/2010",   "SITE000001", "AAAAAA00A00A000A",
          "P",          "S",           "",           "25",
          "12",         "B2",          "13",         "14.5",
          "A",          "28",          "",           "92",
          "",           "ROSSI MARIO", "E",          "X1"};
}

// The export line of a good record with some fields changed, without the line end.
inline std::string ExamLine(const Changes& changes = {}) {
  std::array<std::string, kExamFieldCount> fields = GoodFields();
  for (const auto& [index, value] : changes) fields[index] = value;
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += fields[i];
  }
  return line;
}

// The same line as the program reads it.
inline frame::ExportRecord ExamRecord(const Changes& changes = {}) {
  return frame::SplitExportLine(ExamLine(changes), kProgram.profile);
}

}  // namespace exam_results::testing
