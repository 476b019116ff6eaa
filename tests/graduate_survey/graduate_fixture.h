// Export lines of graduating students for the tests: a student whose every check passes, to
// be varied one field at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "export_reader.h"
#include "export_text.h"
#include "graduate_run.h"

namespace graduate_survey::testing {

using Fields = std::vector<std::string>;

// 21 fields, all checks passing, surname and first name as given.
inline Fields GoodStudent(std::string_view surname = "BIANCHI",
                          std::string_view firstName = "GIULIA") {
  return {"ISTITUTO TECNICO BORGO NUOVO",
          "FORL\xCC",
          "AMMINISTRAZIONE FINANZA E MARKETING",
          "CORSO DIURNO",
          "VIA GARIBALDI 12",
          "FORL\xCC",
          "FC",
          "47121",
          "1991",
          "0543 712233",
          "2010",
          "",
          std::string(surname),
          std::string(firstName),
          "F",
          "19",
          "IT",
          "D",
          "S",
          "82",
          ""};
}

// The fields with one replaced.
inline Fields With(Fields fields, std::size_t field, std::string_view value) {
  fields.at(field) = value;
  return fields;
}

// The fields joined by TAB, as the export holds them (no line end).
inline std::string ExportLine(const Fields& fields) {
  return frame::testing::TabJoined(fields);
}

// Lines joined into an export file, each ending in CR LF.
inline std::string ExportFile(const std::vector<std::string>& lines) {
  return frame::testing::CrLfLines(lines);
}

// The record the program reads from such a line.
inline frame::ExportRecord StudentRecord(const Fields& fields) {
  return frame::SplitExportLine(ExportLine(fields), kProgram.profile);
}

}  // namespace graduate_survey::testing
