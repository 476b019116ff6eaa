/*
 * Builds export lines for the tests from one student whose fields all pass. GoodStudent gives the
 * 21 fields, With replaces one of them by index, ExportLine joins them with TAB and ExportFile
 * ends each line with CR LF. StudentRecord splits a line back with the program's own profile, so
 * expected document lines come from the same reading the program does.
 */
#include "student_fixture.h"

#include "graduate_survey_program.h"

namespace graduate_survey::fixture {

Fields GoodStudent(std::string_view surname, std::string_view firstName) {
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

Fields With(Fields fields, std::size_t field, std::string_view value) {
  // at() throws std::out_of_range for an index past the last field rather than writing past the
  // vector.
  fields.at(field) = value;
  return fields;
}

std::string ExportLine(const Fields& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += fields[i];
  }
  return line;
}

std::string ExportFile(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

frame::ExportRecord StudentRecord(const Fields& fields) {
  return frame::SplitExportLine(ExportLine(fields), kProgram.profile);
}

}  // namespace graduate_survey::fixture
