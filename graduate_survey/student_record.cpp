/*
 * Tells whether a student's record holds every field, and names the student for the message area
 * and notices.
 */
#include "student_record.h"

namespace graduate_survey {

bool IsComplete(const frame::ExportRecord& record) {
  return record.FieldCount() >= kStudentFieldCount;
}

std::string StudentLabel(const frame::ExportRecord& record) {
  const std::string_view surname = record.FieldOrEmpty(kSurname);
  const std::string_view firstName = record.FieldOrEmpty(kFirstName);
  std::string label;
  // A 5-character surname and a 4-character first name reserve 10 characters.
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
