/*
 * Checks one survey record and collects the document items it lets through. CheckSurveyRecord runs
 * schooling, pupil, residence and state checks in that order on one RecordCheck. Each check either
 * reports a message or appends its item or items, and Take returns the verdict.
 * ApplyStateIDefaults edits the record itself for pupils of state I. OutcomeCode and
 * PupilCodeItems map the outcome text and the two pupil codes to their document items.
 */
#include "survey_checks.h"

#include <algorithm>
#include <cstring>

#include "dates.h"
#include "leading_number.h"
#include "record_notice.h"
#include "survey_record.h"
#include "text_1252.h"

namespace section_survey {
namespace {

// "ZZZZ" is what the school's software puts where it does not know the municipality.
constexpr std::string_view kUnknownMunicipality = "ZZZZ";

using Checks = frame::RecordCheck;

// Reports a missing field, or lets its item into the line.
void RequireThenAppend(Checks& checks, SurveyField field, std::string_view missing,
                       std::string_view item) {
  // The item is computed by the caller before this test, so for a missing field it is built and
  // then simply not appended.
  if (checks[field].empty()) {
    checks.Report(missing);
  } else {
    checks.Append(item);
  }
}

void CheckSchooling(Checks& checks, std::string_view writtenSection) {
  const std::string_view schoolCode = checks[kSchoolCode];
  // An empty school code fails this test too, so it gets the length message with empty parentheses
  // rather than a missing message.
  if (schoolCode.size() != 10) {
    checks.Report("Lunghezza codice meccanografico scuola (" + std::string(schoolCode) +
                  ") errata.");
  } else {
    checks.Append(schoolCode);
  }
  if (checks[kSchoolYear].empty()) {
    checks.Report("Anno scolastico assente.");
  } else {
    checks.Append(frame::LeadingNumberText(checks[kSchoolYear]));
  }
  if (checks[kClassYear].empty()) {
    checks.Report("Anno di corso assente.");
  } else {
    checks.Append(frame::LeadingNumberText(checks[kClassYear]));
  }
  // The field only decides whether the section is missing; the item written is the caller's
  // writtenSection.
  RequireThenAppend(checks, kSection, "Sezione assente.", writtenSection);
}

void CheckPupil(Checks& checks) {
  const std::string_view taxCode = checks[kTaxCode];
  if (taxCode.empty()) {
    checks.Report("Codice fiscale assente.");
  } else if (taxCode.size() != 16) {
    checks.Report("Lunghezza codice fiscale (" + std::string(taxCode) + ") errata.");
  } else {
    checks.Append(taxCode);
  }

  // A missing surname or first name usually means the export kept the whole name in the other
  // one, which the operator must split.
  for (const auto& [field, missing] : {std::pair{kSurname, "Cognome alunno assente."},
                                       std::pair{kFirstName, "Nome alunno assente."}}) {
    // Each missing part is reported and marks the notice for splitting, while the other part is
    // still appended, cut to 30 characters.
    if (checks[field].empty()) {
      checks.Report(missing);
      checks.MarkNameToSplit();
    } else {
      checks.Append(frame::FirstChars(checks[field], 30));
    }
  }
  RequireThenAppend(checks, kSex, "Sesso assente.", checks[kSex]);

  // A pupil born abroad has the foreign state instead of a municipality of birth.
  const std::string_view birthMunicipality = checks[kBirthMunicipalityCode];
  const std::string_view birthCountry = checks[kBirthCountryCode];
  if (birthMunicipality.empty() && birthCountry.empty()) {
    checks.Report(
        "Codice comune di nascita e Codice stato straniero di nascita "
        "contemporaneamente assenti.");
  } else if (birthMunicipality == kUnknownMunicipality) {
    // ZZZZ is rejected even when a country code is present, so the municipality item is then left
    // out.
    checks.Report("Codice comune di nascita errato.");
  } else {
    // With a country code the municipality item is written empty, even if a municipality is also
    // given; the country follows after the birth date.
    checks.Append(birthCountry.empty() ? birthMunicipality : "");
  }

  const std::string_view birthDate = checks[kBirthDate];
  if (birthDate.empty()) {
    checks.Report("Data di nascita assente.");
  } else if (const auto date = frame::ReadDate(birthDate)) {
    checks.Append(frame::DayMonthYearText(*date));
  } else {
    checks.Report("Data di nascita scritta in modo errato.");
  }
  // Appended whatever the birth checks above found, so this item is always present, empty for a
  // pupil without a country code.
  checks.Append(birthCountry);
}

void CheckResidence(Checks& checks) {
  const std::string_view municipality = checks[kResidenceMunicipalityCode];
  if (municipality.empty()) {
    checks.Report("Codice comune di residenza assente.");
  } else if (municipality == kUnknownMunicipality) {
    // The same ZZZZ rule as for the municipality of birth.
    checks.Report("Codice comune di residenza errato.");
  } else {
    checks.Append(municipality);
  }
  // Province, address and postcode are cut to 2, 50 and 5 characters.
  RequireThenAppend(checks, kResidenceProvince, "Provincia residenza assente.",
                    frame::FirstChars(checks[kResidenceProvince], 2));
  RequireThenAppend(checks, kResidenceAddress, "Indirizzo residenza assente.",
                    frame::FirstChars(checks[kResidenceAddress], 50));
  RequireThenAppend(checks, kResidencePostcode, "Cap residenza assente.",
                    frame::FirstChars(checks[kResidencePostcode], 5));
}

void CheckState(Checks& checks) {
  // Only the first character of the state is written.
  RequireThenAppend(checks, kPupilState, "Stato alunno assente.",
                    frame::FirstChars(checks[kPupilState], 1));

  // Only the three known outcomes have a code in the document; another text would otherwise be
  // written as a wrong code, so it is reported and its item left out like a missing one.
  const std::string_view outcome = checks[kSchoolOutcome];
  if (outcome.empty()) {
    checks.Report("Esito scolastico assente.");
  } else if (const auto code = OutcomeCode(outcome)) {
    checks.Append(*code);
  } else {
    checks.Report("Esito scolastico errato (" + std::string(outcome) + ").");
  }

  const auto [primaryCode, secondaryCode] =
      PupilCodeItems(checks[kPrimaryCode], checks[kSecondaryCode]);
  checks.Append(primaryCode);
  checks.Append(secondaryCode);
  // Three places the collection keeps for later use, each a single blank.
  checks.Append(" ");
  checks.Append(" ");
  checks.Append(" ");
}

}  // namespace

void ApplyStateIDefaults(frame::ExportRecord& record) {
  // Any other state letter leaves the record untouched.
  if (StateLetter(record) != "I") return;
  const bool classical = record.Field(kSchoolType) == "LICEO CLASSICO";
  // For LICEO CLASSICO the class year and section become 1 and A even when already filled; for
  // other schools only empty ones are filled.
  if (classical || record.Field(kClassYear).empty()) record.SetField(kClassYear, "1");
  if (classical || record.Field(kSection).empty()) record.SetField(kSection, "A");
  // The default is one of the three texts OutcomeCode knows, so it is written as 2.
  if (record.Field(kSchoolOutcome).empty()) record.SetField(kSchoolOutcome, "NON DISPONIBILE");
}

std::optional<std::string_view> OutcomeCode(std::string_view schoolOutcome) {
  // Matches are exact and case-sensitive: "positivo" gives nothing and CheckState reports it as a
  // wrong outcome.
  if (schoolOutcome == "POSITIVO") return "1";
  if (schoolOutcome == "NEGATIVO") return "0";
  if (schoolOutcome == "NON DISPONIBILE") return "2";
  return std::nullopt;
}

std::pair<std::string_view, std::string_view> PupilCodeItems(std::string_view primaryCode,
                                                             std::string_view secondaryCode) {
  // An empty primary code takes the secondary's value and leaves the secondary empty; when both
  // are empty the primary becomes 200.
  if (primaryCode.empty()) {
    primaryCode = std::exchange(secondaryCode, std::string_view());
    if (primaryCode.empty()) primaryCode = "200";
  }
  if (primaryCode == "100") primaryCode = "200";
  // Examples: ("", "100") gives ("200", ""); ("300", "100") gives ("300", "200"); ("100", "100")
  // gives ("200", "100"), since the secondary changes only when the primary is not 200.
  if (secondaryCode == "100" && primaryCode != "200") secondaryCode = "200";
  return {primaryCode, secondaryCode};
}

frame::RecordVerdict CheckSurveyRecord(const frame::ExportRecord& record,
                                       std::string_view writtenSection) {
  // The call order below is the order of both the line's items and the messages.
  Checks checks(record);
  CheckSchooling(checks, writtenSection);
  CheckPupil(checks);
  CheckResidence(checks);
  CheckState(checks);
  return checks.Take();
}

std::string NoticeHeading(const frame::ExportRecord& record, bool nameToSplit) {
  // FieldOrEmpty lets a record lacking these fields still get a heading.
  return frame::PupilNoticeHeading(record.FieldOrEmpty(kSurname), record.FieldOrEmpty(kFirstName),
                                   record.FieldOrEmpty(kFullName), nameToSplit);
}

}  // namespace section_survey
