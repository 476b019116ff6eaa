#include "graduate_checks.h"

#include "leading_number.h"
#include "record_notice.h"

namespace graduate_survey {

namespace {

// An exam grade that reads as no number, or as zero (0, 00, 0.0, empty, a letter first), was
// never entered.
bool ExamGradeMissing(std::string_view grade) {
  return frame::LeadingNumber(grade) == 0;
}

}  // namespace

std::string StudentMessages(const frame::ExportRecord& record) {
  std::string messages;
  if (!IsComplete(record)) {
    frame::AddMessage(messages, frame::FieldCountMessage(record));
    return messages;
  }
  for (const RequiredField& required : kRequiredFields) {
    if (record.Field(required.field).empty()) {
      frame::AddMessage(messages, required.messageWhenEmpty);
    }
  }
  if (ExamGradeMissing(record.Field(kExamGrade))) frame::AddMessage(messages, kExamGradeMissing);
  const std::string_view entryErrors = record.Field(kEntryErrors);
  if (!entryErrors.empty()) {
    frame::AddMessage(
        messages, "Errori di introduzione nei dati studente: '" + std::string(entryErrors) + "'");
  }
  return messages;
}

std::string StudentLabel(const frame::ExportRecord& record) {
  std::string label;
  WriteStudentLabel(label, record);
  return label;
}

void WriteStudentLabel(std::string& label, const frame::ExportRecord& record) {
  label.assign(record.FieldOrEmpty(kSurname)).append(" ").append(record.FieldOrEmpty(kFirstName));
}

std::string NoticeHeading(std::string_view label) {
  std::string heading;
  AppendNoticeHeading(heading, label);
  return heading;
}

void AppendNoticeHeading(std::string& heading, std::string_view label) {
  heading.append("Studente ").append(label);
}

}  // namespace graduate_survey
