#include "graduate_checks.h"

#include "graduate_record.h"
#include "leading_number.h"
#include "record_notice.h"

namespace graduate_survey {
namespace {

using Checks = frame::RecordCheck;

void RequireField(Checks& checks, std::size_t field, std::string_view missing) {
  if (checks[field].empty()) checks.Report(missing);
}

}  // namespace

frame::RecordVerdict CheckStudentRecord(const frame::ExportRecord& record) {
  if (!IsComplete(record)) {
    frame::RecordVerdict verdict;
    verdict.Report(frame::FieldCountMessage(record));
    return verdict;
  }
  Checks checks(record);
  RequireField(checks, kResidenceAddress, "Indirizzo e numero civico obbligatorio");
  RequireField(checks, kResidenceMunicipality, "Comune residenza obbligatorio");
  RequireField(checks, kResidenceProvince, "Sigla provincia di residenza obbligatoria");
  RequireField(checks, kSurname, "Cognome dello studente obbligatorio");
  RequireField(checks, kFirstName, "Nome dello studente obbligatorio");
  RequireField(checks, kSex, "Sesso dello studente obbligatorio");
  // The institute does not require the middle school grade, but an empty one is still worth a
  // look.
  RequireField(checks, kMiddleSchoolGrade,
               "Voto licenza media inferiore non inserito sebbene non obbligatorio");
  // An exam grade that reads as no number, or as zero (0, 00, 0.0, empty, a letter first), was
  // never entered.
  if (frame::LeadingNumber(checks[kExamGrade]) == 0) checks.Report("Voto esame obbligatorio");
  const std::string_view entryErrors = checks[kEntryErrors];
  if (!entryErrors.empty()) {
    checks.Report("Errori di introduzione nei dati studente: '" + std::string(entryErrors) + "'");
  }
  return checks.Take();
}

std::string StudentLabel(const frame::ExportRecord& record) {
  return std::string(record.FieldOrEmpty(kSurname)) + " " +
         std::string(record.FieldOrEmpty(kFirstName));
}

std::string NoticeHeading(std::string_view label) {
  return "Studente " + std::string(label);
}

}  // namespace graduate_survey
