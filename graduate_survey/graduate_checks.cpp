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
  const std::string_view surname = record.FieldOrEmpty(kSurname);
  const std::string_view firstName = record.FieldOrEmpty(kFirstName);
  std::string label;
  label.reserve(surname.size() + 1 + firstName.size());
  label.append(surname).append(" ").append(firstName);
  return label;
}

std::string NoticeHeading(std::string_view label) {
  std::string heading = "Studente ";
  heading.append(label);
  return heading;
}

}  // namespace graduate_survey
