/*
 * Builds the texts the operator reads about a pupil. The notice heading names the surname and
 * first name, or the full name when the name needs splitting. The report of a line too short to be
 * a pupil record reads its fields as empty where they are missing.
 */
#include "survey_report.h"

#include "record_notice.h"
#include "survey_fields.h"

namespace section_survey {
namespace {

std::string SurnameAndFirstName(const frame::ExportRecord& record) {
  std::string text = "Alunno ";
  // With both fields missing, the text is "Alunno" followed by two spaces.
  text.append(record.FieldOrEmpty(kSurname)).append(" ").append(record.FieldOrEmpty(kFirstName));
  return text;
}

}  // namespace

std::string NoticeHeading(const frame::ExportRecord& record, bool nameProblem) {
  if (!nameProblem) return SurnameAndFirstName(record);
  std::string text = "Alunno ";
  text.append(record.FieldOrEmpty(kFullName))
      .append(" con cognome e nome da separare correttamente");
  return text;
}

void ReportShortRecord(frame::Desktop& desktop, const frame::ExportRecord& record) {
  frame::ReportRecord(desktop, SurnameAndFirstName(record), record.FieldOrEmpty(kFullName),
                      frame::FieldCountMessage(record));
}

}  // namespace section_survey
