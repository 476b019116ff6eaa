/*
 * Reads an export record's pupil state and school code, tells whether the record holds enough
 * fields, and fills in the class year, section and outcome of a pupil in state I.
 */
#include "survey_fields.h"

#include "text_1252.h"

namespace section_survey {

std::string_view StateLetter(const frame::ExportRecord& record) {
  return frame::FirstChars(record.FieldOrEmpty(kPupilState), 1);
}

bool HasNoSchoolCode(const frame::ExportRecord& record) {
  return record.FieldOrEmpty(kSchoolCode).empty();
}

bool HasRequiredFields(const frame::ExportRecord& record) {
  const std::size_t needed = StateLetter(record) == "I" ? kSchoolType + 1 : kFullName + 1;
  return record.FieldCount() >= needed;
}

void ApplyStateIDefaults(frame::ExportRecord& record) {
  if (StateLetter(record) != "I") return;
  std::string& classYear = record.Field(kClassYear);
  std::string& section = record.Field(kSection);
  if (record.Field(kSchoolType) == "LICEO CLASSICO") {
    classYear = "1";
    section = "A";
  } else {
    if (classYear.empty()) classYear = "1";
    if (section.empty()) section = "A";
  }
  std::string& outcome = record.Field(kSchoolOutcome);
  if (outcome.empty()) outcome = "NON DISPONIBILE";
}

}  // namespace section_survey
