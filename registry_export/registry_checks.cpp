#include "registry_checks.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "dates.h"
#include "leading_number.h"
#include "record_notice.h"
#include "registry_record.h"
#include "text_1252.h"

namespace registry_export {
namespace {

constexpr std::string_view kEnrolmentOnly = "ISCRIZIONE";
constexpr std::string_view kTraining = "FORMATIVO";
constexpr std::string_view kWithdrawal = "F";
constexpr std::string_view kTransfer = "T";

using Checks = frame::RecordCheck;

// Address texts go to the registry without commas (blanks and everything else stay), cut to
// `n` characters once the commas are gone.
void AppendWithoutCommas(Checks& checks, std::string_view text, std::size_t n) {
  std::string value;
  for (const char c : text) {
    if (c != ',') value += c;
  }
  checks.Append(frame::FirstChars(value, n));
}

// Two export columns that the registry receives as one value of limited length.
void AppendJoinedFirstChars(Checks& checks, std::string_view first, std::string_view second,
                            std::size_t n) {
  checks.Append(frame::FirstChars(std::string(first) + std::string(second), n));
}

// A date as the registry writes it, yyyymmdd.
void AppendDate(Checks& checks, const frame::CalendarDate& date) {
  checks.Append(frame::DocumentDate(date));
}

// Reports a missing field, or appends the value makeValue(field) makes from it.
template <typename MakeValue>
void RequireThenAppend(Checks& checks, RegistryField field, std::string_view missing,
                       MakeValue makeValue) {
  const std::string_view value = checks[field];
  if (value.empty()) {
    checks.Report(missing);
  } else {
    checks.Append(makeValue(value));
  }
}

std::string_view AsIs(std::string_view value) {
  return value;
}

// The message of a code of the wrong length, quoting it.
void ReportWrongLength(Checks& checks, std::string_view what, std::string_view code) {
  checks.Report("Lunghezza " + std::string(what) + " (" + std::string(code) + ") errata.");
}

// A code whose length is fixed by the registry: reported when missing or of another length.
void CheckFixedLengthCode(Checks& checks, RegistryField field, std::size_t length,
                          std::string_view missing, std::string_view what) {
  const std::string_view code = checks[field];
  if (code.empty()) {
    checks.Report(missing);
  } else if (code.size() != length) {
    ReportWrongLength(checks, what, code);
  } else {
    checks.Append(code);
  }
}

// A missing surname or first name usually means the export kept the whole name in the one
// combined field, which the operator must split.
void CheckNamePart(Checks& checks, RegistryField field, std::string_view missing,
                   std::size_t length) {
  if (checks[field].empty()) {
    checks.Report(missing);
    checks.MarkNameToSplit();
  } else {
    checks.Append(frame::FirstChars(checks[field], length));
  }
}

void CheckPupil(Checks& checks) {
  CheckFixedLengthCode(checks, kSchoolCode, 10, "Codice meccanografico scuola assente.",
                       "codice meccanografico scuola");
  // The school year only names the document; it is not a value of the line.
  if (checks[kSchoolYear].empty()) checks.Report("Anno scolastico assente.");
  CheckFixedLengthCode(checks, kTaxCode, 16, "Codice fiscale assente.", "codice fiscale");

  CheckNamePart(checks, kSurname, "Cognome alunno assente.", 40);
  CheckNamePart(checks, kFirstName, "Nome alunno assente.", 35);
  RequireThenAppend(checks, kSex, "Sesso assente.", AsIs);

  const std::string_view birthDate = checks[kBirthDate];
  if (birthDate.empty()) {
    checks.Report("Data di nascita assente.");
  } else if (const auto date = frame::ReadDate(birthDate)) {
    AppendDate(checks, *date);
  } else {
    checks.Report("Data di nascita scritta in modo errato.");
  }

  // A pupil is born either in an Italian municipality or in a foreign state; one is enough.
  if (checks[kBirthMunicipalityCode].empty() && checks[kBirthStateCode].empty()) {
    checks.Report(
        "Codice comune di nascita e codice stato estero di nascita contemporaneamente "
        "assenti.");
  } else {
    checks.Append(checks[kBirthMunicipalityCode]);
  }
  checks.Append(checks[kBirthStateCode]);
}

void CheckResidence(Checks& checks) {
  checks.Append(checks[kColumn10].empty() ? "100" : checks[kColumn10]);
  if (checks[kResidenceAddress].empty()) {
    checks.Report("Indirizzo residenza assente.");
  } else {
    AppendWithoutCommas(checks, checks[kResidenceAddress], 70);
  }
  RequireThenAppend(checks, kResidenceMunicipalityCode, "Codice comune di residenza assente.",
                    AsIs);
  RequireThenAppend(checks, kResidencePostcode, "Cap residenza assente.",
                    [](std::string_view postcode) { return frame::FirstChars(postcode, 5); });
}

// Columns the registry takes as they come, only shortened, joined or defaulted.
void CopyFreeColumns(Checks& checks) {
  checks.Append("");
  AppendJoinedFirstChars(checks, checks[kColumn14], checks[kColumn15], 40);
  AppendWithoutCommas(checks, checks[kColumn16], 60);
  checks.Append(checks[kColumn17].empty() ? "000000" : checks[kColumn17]);
  checks.Append(checks[kColumn18]);
  AppendJoinedFirstChars(checks, checks[kColumn19], checks[kColumn20], 40);
  checks.Append(frame::FirstChars(checks[kColumn21], 40));
}

void CheckSchooling(Checks& checks) {
  RequireThenAppend(checks, kClassYear, "Anno di corso assente.", frame::LeadingNumberText);

  // A pupil only enrolled has no class section and no way of fulfilment yet: whatever the
  // export holds there is ignored, and its absence is not a problem.
  const std::string_view obligationType = checks[kObligationType];
  const bool enrolmentOnly = obligationType == kEnrolmentOnly;
  const std::string_view section = enrolmentOnly ? std::string_view() : checks[kSection];
  const std::string_view column24 = enrolmentOnly ? std::string_view() : checks[kColumn24];
  const std::string_view fulfilment = enrolmentOnly ? std::string_view() : checks[kFulfilment];

  if (!enrolmentOnly && section.empty()) {
    checks.Report("Sezione assente.");
  } else {
    checks.Append(std::string(section) + std::string(column24));
  }
  RequireThenAppend(checks, kObligationType, "Tipo obbligo assente.",
                    [](std::string_view type) { return frame::FirstChars(type, 1); });

  // The way of fulfilment belongs to the training obligation and to nothing else.
  const bool training = obligationType == kTraining;
  if (!fulfilment.empty() && !training) {
    checks.Report("Assolvimento presente quando non dovrebbe essere compilato.");
  } else if (fulfilment.empty() && training) {
    checks.Report("Assolvimento assente.");
  } else {
    checks.Append(fulfilment);
  }
}

// The date of a movement, written when it reads as a date, else reported (an empty date is
// reported the same way: it is not a date either).
void AppendMovementDate(Checks& checks, std::string_view unreadable) {
  if (const auto date = frame::ReadDate(checks[kMovementDate])) {
    AppendDate(checks, *date);
  } else {
    checks.Report(unreadable);
  }
}

void AppendMovementSchool(Checks& checks, std::string_view missing) {
  RequireThenAppend(checks, kMovementSchoolCode, missing, frame::LeadingNumberText);
}

// Three values: withdrawal date, enrolment or transfer date, school of enrolment or transfer.
void ApplyMovementRule(Checks& checks) {
  const std::string_view kind = checks[kMovementKind];
  if (checks[kObligationType] == kEnrolmentOnly) {
    checks.Append("");
    AppendMovementDate(checks, "Data di iscrizione scritta in modo errato.");
    AppendMovementSchool(checks, "Codice scuola iscrizione assente.");
  } else if (kind == kWithdrawal) {
    AppendMovementDate(checks, "Data del ritiro scritta in modo errato.");
    checks.Append("");
    checks.Append("");
  } else if (kind == kTransfer) {
    checks.Append("");
    AppendMovementDate(checks, "Data di trasferimento scritta in modo errato.");
    AppendMovementSchool(checks, "Codice scuola trasferimento assente.");
  } else {
    checks.Append("");
    checks.Append("");
    checks.Append("");
  }
}

}  // namespace

frame::RecordVerdict CheckRegistryRecord(const frame::ExportRecord& record) {
  if (!IsComplete(record)) {
    frame::RecordVerdict verdict;
    verdict.Report(frame::FieldCountMessage(record));
    return verdict;
  }
  Checks checks(record);
  CheckPupil(checks);
  CheckResidence(checks);
  CopyFreeColumns(checks);
  CheckSchooling(checks);
  ApplyMovementRule(checks);
  return checks.Take();
}

std::string NoticeHeading(const frame::ExportRecord& record, bool nameToSplit) {
  return frame::PupilNoticeHeading(record.FieldOrEmpty(kSurname), record.FieldOrEmpty(kFirstName),
                                   record.FieldOrEmpty(kPupilName), nameToSplit);
}

}  // namespace registry_export
