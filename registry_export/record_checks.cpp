#include "record_checks.h"

#include <algorithm>
#include <string_view>

#include "dates.h"
#include "leading_number.h"
#include "record_layout.h"
#include "record_notice.h"
#include "text_1252.h"

namespace registry_export {
namespace {

constexpr std::string_view kEnrolmentOnly = "ISCRIZIONE";
constexpr std::string_view kTraining = "FORMATIVO";
constexpr std::string_view kWithdrawal = "F";
constexpr std::string_view kTransfer = "T";

// Address texts go to the registry without commas; blanks and everything else stay.
std::string WithoutCommas(std::string_view text) {
  std::string kept(text);
  kept.erase(std::remove(kept.begin(), kept.end(), ','), kept.end());
  return kept;
}

// Two export columns that the registry receives as one value of limited length.
std::string JoinedFirstChars(std::string_view first, std::string_view second, std::size_t n) {
  return std::string(frame::FirstChars(std::string(first) + std::string(second), n));
}

class Examination {
 public:
  Examination(const frame::ExportRecord& record, RecordVerdict& verdict)
      : record_(record), verdict_(verdict) {}

  const std::string& operator[](Field field) const { return record_.Field(field); }
  void Report(std::string_view message) { frame::AddMessage(verdict_.messages, message); }
  void Append(std::string_view value) { verdict_.values.emplace_back(value); }
  void MarkNameToSplit() { verdict_.nameToSplit = true; }

 private:
  const frame::ExportRecord& record_;
  RecordVerdict& verdict_;
};

// Reports a missing field, or appends the value made from it.
template <typename MakeValue>
void RequireThenAppend(Examination& exam, Field field, std::string_view missing,
                       MakeValue makeValue) {
  if (exam[field].empty()) {
    exam.Report(missing);
  } else {
    exam.Append(makeValue(exam[field]));
  }
}

std::string_view AsIs(std::string_view value) {
  return value;
}

// A code whose length is fixed by the registry: reported when missing or of another length.
void CheckFixedLengthCode(Examination& exam, Field field, std::size_t length,
                          std::string_view missing, std::string_view what) {
  const std::string& code = exam[field];
  if (code.empty()) {
    exam.Report(missing);
  } else if (code.size() != length) {
    exam.Report("Lunghezza " + std::string(what) + " (" + code + ") errata.");
  } else {
    exam.Append(code);
  }
}

// A missing surname or first name usually means the export kept the whole name in the one
// combined field, which the operator must split.
void CheckNamePart(Examination& exam, Field field, std::string_view missing, std::size_t length) {
  if (exam[field].empty()) {
    exam.Report(missing);
    exam.MarkNameToSplit();
  } else {
    exam.Append(frame::FirstChars(exam[field], length));
  }
}

void CheckPupil(Examination& exam) {
  CheckFixedLengthCode(exam, kSchoolCode, 10, "Codice meccanografico scuola assente.",
                       "codice meccanografico scuola");
  // The school year only names the document; it is not a value of the line.
  if (exam[kSchoolYear].empty()) exam.Report("Anno scolastico assente.");
  CheckFixedLengthCode(exam, kTaxCode, 16, "Codice fiscale assente.", "codice fiscale");

  CheckNamePart(exam, kSurname, "Cognome alunno assente.", 40);
  CheckNamePart(exam, kFirstName, "Nome alunno assente.", 35);
  RequireThenAppend(exam, kSex, "Sesso assente.", AsIs);

  const std::string& birthDate = exam[kBirthDate];
  if (birthDate.empty()) {
    exam.Report("Data di nascita assente.");
  } else if (const auto date = frame::ReadDate(birthDate)) {
    exam.Append(frame::DocumentDate(*date));
  } else {
    exam.Report("Data di nascita scritta in modo errato.");
  }

  // A pupil is born either in an Italian municipality or in a foreign state; one is enough.
  if (exam[kBirthMunicipalityCode].empty() && exam[kBirthStateCode].empty()) {
    exam.Report(
        "Codice comune di nascita e codice stato estero di nascita contemporaneamente "
        "assenti.");
  } else {
    exam.Append(exam[kBirthMunicipalityCode]);
  }
  exam.Append(exam[kBirthStateCode]);
}

void CheckResidence(Examination& exam) {
  exam.Append(exam[kColumn10].empty() ? "100" : exam[kColumn10]);
  RequireThenAppend(exam, kResidenceAddress, "Indirizzo residenza assente.",
                    [](std::string_view address) {
                      return std::string(frame::FirstChars(WithoutCommas(address), 70));
                    });
  RequireThenAppend(exam, kResidenceMunicipalityCode, "Codice comune di residenza assente.", AsIs);
  RequireThenAppend(exam, kResidencePostcode, "Cap residenza assente.",
                    [](std::string_view postcode) { return frame::FirstChars(postcode, 5); });
}

// Columns the registry takes as they come, only shortened, joined or defaulted.
void CopyFreeColumns(Examination& exam) {
  exam.Append("");
  exam.Append(JoinedFirstChars(exam[kColumn14], exam[kColumn15], 40));
  exam.Append(frame::FirstChars(WithoutCommas(exam[kColumn16]), 60));
  exam.Append(exam[kColumn17].empty() ? "000000" : exam[kColumn17]);
  exam.Append(exam[kColumn18]);
  exam.Append(JoinedFirstChars(exam[kColumn19], exam[kColumn20], 40));
  exam.Append(frame::FirstChars(exam[kColumn21], 40));
}

void CheckSchooling(Examination& exam) {
  RequireThenAppend(exam, kClassYear, "Anno di corso assente.", frame::LeadingNumberText);

  // A pupil only enrolled has no class section and no way of fulfilment yet: whatever the
  // export holds there is ignored, and its absence is not a problem.
  const std::string& obligationType = exam[kObligationType];
  const bool enrolmentOnly = obligationType == kEnrolmentOnly;
  const std::string section = enrolmentOnly ? "" : exam[kSection];
  const std::string column24 = enrolmentOnly ? "" : exam[kColumn24];
  const std::string fulfilment = enrolmentOnly ? "" : exam[kFulfilment];

  if (!enrolmentOnly && section.empty()) {
    exam.Report("Sezione assente.");
  } else {
    exam.Append(section + column24);
  }
  RequireThenAppend(exam, kObligationType, "Tipo obbligo assente.",
                    [](std::string_view type) { return frame::FirstChars(type, 1); });

  // The way of fulfilment belongs to the training obligation and to nothing else.
  const bool training = obligationType == kTraining;
  if (!fulfilment.empty() && !training) {
    exam.Report("Assolvimento presente quando non dovrebbe essere compilato.");
  } else if (fulfilment.empty() && training) {
    exam.Report("Assolvimento assente.");
  } else {
    exam.Append(fulfilment);
  }
}

// The date of a movement, written when it reads as a date, else reported (an empty date is
// reported the same way: it is not a date either).
void AppendMovementDate(Examination& exam, std::string_view unreadable) {
  if (const auto date = frame::ReadDate(exam[kMovementDate])) {
    exam.Append(frame::DocumentDate(*date));
  } else {
    exam.Report(unreadable);
  }
}

void AppendMovementSchool(Examination& exam, std::string_view missing) {
  RequireThenAppend(exam, kMovementSchoolCode, missing, frame::LeadingNumberText);
}

// Three values: withdrawal date, enrolment or transfer date, school of enrolment or transfer.
void ApplyMovementRule(Examination& exam) {
  const std::string& kind = exam[kMovementKind];
  if (exam[kObligationType] == kEnrolmentOnly) {
    exam.Append("");
    AppendMovementDate(exam, "Data di iscrizione scritta in modo errato.");
    AppendMovementSchool(exam, "Codice scuola iscrizione assente.");
  } else if (kind == kWithdrawal) {
    AppendMovementDate(exam, "Data del ritiro scritta in modo errato.");
    exam.Append("");
    exam.Append("");
  } else if (kind == kTransfer) {
    exam.Append("");
    AppendMovementDate(exam, "Data di trasferimento scritta in modo errato.");
    AppendMovementSchool(exam, "Codice scuola trasferimento assente.");
  } else {
    exam.Append("");
    exam.Append("");
    exam.Append("");
  }
}

}  // namespace

RecordVerdict ExamineRecord(const frame::ExportRecord& record) {
  RecordVerdict verdict;
  if (record.FieldCount() != kRecordFieldCount) {
    verdict.messages = frame::FieldCountMessage(record);
    return verdict;
  }
  verdict.writesLine = true;
  verdict.values.reserve(26);
  Examination exam(record, verdict);
  CheckPupil(exam);
  CheckResidence(exam);
  CopyFreeColumns(exam);
  CheckSchooling(exam);
  ApplyMovementRule(exam);
  return verdict;
}

std::string NoticeHeading(const frame::ExportRecord& record, bool nameToSplit) {
  if (nameToSplit) {
    return "Alunno " + std::string(record.FieldOrEmpty(kPupilName)) +
           " con cognome e nome da separare correttamente";
  }
  return "Alunno " + std::string(record.FieldOrEmpty(kSurname)) + " " +
         std::string(record.FieldOrEmpty(kFirstName));
}

}  // namespace registry_export
