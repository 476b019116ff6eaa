// The checks of one student's record and the messages they give, in the order the operator
// reads them: the fields of the line from left to right, then the errors noted at data entry.
// A failing check never stops the student's line from being written.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "export_reader.h"
#include "graduate_record.h"

namespace graduate_survey {

struct RequiredField {
  std::size_t field;
  std::string_view messageWhenEmpty;
};

// The fields that must not be empty, in line order. The middle school grade is not required
// by the institute, but an empty one is still worth a look, so it is reported too.
inline constexpr std::array<RequiredField, 7> kRequiredFields{{
    {kResidenceAddress, "Indirizzo e numero civico obbligatorio"},
    {kResidenceMunicipality, "Comune residenza obbligatorio"},
    {kResidenceProvince, "Sigla provincia di residenza obbligatoria"},
    {kSurname, "Cognome dello studente obbligatorio"},
    {kFirstName, "Nome dello studente obbligatorio"},
    {kSex, "Sesso dello studente obbligatorio"},
    {kMiddleSchoolGrade, "Voto licenza media inferiore non inserito sebbene non obbligatorio"},
}};

inline constexpr std::string_view kExamGradeMissing = "Voto esame obbligatorio";

// The messages of a student, joined by CR LF, empty when the record is in order. A line too
// short to hold every field gets only the field-count message: none of its fields is written,
// so checking them would report on a line that is not there.
std::string StudentMessages(const frame::ExportRecord& record);

// Surname, a blank, first name, each whole; a field the line lacks counts as empty. It names the
// student in the message area.
std::string StudentLabel(const frame::ExportRecord& record);
// The same label written into `label`, whatever it held before.
void WriteStudentLabel(std::string& label, const frame::ExportRecord& record);

// "Studente " + the label: the heading of the student's notice.
std::string NoticeHeading(std::string_view label);
// The same heading, appended to `heading`.
void AppendNoticeHeading(std::string& heading, std::string_view label);

}  // namespace graduate_survey
