#include "survey_checks.h"

#include "dates.h"
#include "record_notice.h"
#include "survey_fields.h"
#include "survey_line.h"

namespace section_survey {
namespace {

// Gathers the messages of one record and the items they keep out.
class CheckList {
 public:
  explicit CheckList(const frame::ExportRecord& record) : record_(record) {}

  const std::string& field(SurveyField index) const { return record_.Field(index); }

  void Fail(Item item, std::string_view message) {
    frame::AddMessage(outcome_.messages, message);
    outcome_.leftOut.set(static_cast<std::size_t>(item));
  }
  void FailIfEmpty(SurveyField index, Item item, std::string_view message) {
    if (field(index).empty()) Fail(item, message);
  }
  void MarkNameProblem() { outcome_.nameProblem = true; }

  SurveyCheckOutcome Take() { return std::move(outcome_); }

 private:
  const frame::ExportRecord& record_;
  SurveyCheckOutcome outcome_;
};

// "ZZZZ" is what the school's software puts where it does not know the municipality.
constexpr std::string_view kUnknownMunicipality = "ZZZZ";

}  // namespace

SurveyCheckOutcome CheckSurveyRecord(const frame::ExportRecord& record) {
  CheckList checks(record);

  const std::string& schoolCode = checks.field(kSchoolCode);
  if (schoolCode.size() != 10) {
    checks.Fail(Item::kSchoolCode,
                "Lunghezza codice meccanografico scuola (" + schoolCode + ") errata.");
  }
  checks.FailIfEmpty(kSchoolYear, Item::kSchoolYear, "Anno scolastico assente.");
  checks.FailIfEmpty(kClassYear, Item::kClassYear, "Anno di corso assente.");
  checks.FailIfEmpty(kSection, Item::kSection, "Sezione assente.");

  const std::string& taxCode = checks.field(kTaxCode);
  if (taxCode.empty()) {
    checks.Fail(Item::kTaxCode, "Codice fiscale assente.");
  } else if (taxCode.size() != 16) {
    checks.Fail(Item::kTaxCode, "Lunghezza codice fiscale (" + taxCode + ") errata.");
  }

  if (checks.field(kSurname).empty()) {
    checks.Fail(Item::kSurname, "Cognome alunno assente.");
    checks.MarkNameProblem();
  }
  if (checks.field(kFirstName).empty()) {
    checks.Fail(Item::kFirstName, "Nome alunno assente.");
    checks.MarkNameProblem();
  }
  checks.FailIfEmpty(kSex, Item::kSex, "Sesso assente.");

  const std::string& birthMunicipality = checks.field(kBirthMunicipalityCode);
  if (birthMunicipality.empty() && checks.field(kBirthCountryCode).empty()) {
    checks.Fail(Item::kBirthMunicipality,
                "Codice comune di nascita e Codice stato straniero di nascita "
                "contemporaneamente assenti.");
  } else if (birthMunicipality == kUnknownMunicipality) {
    checks.Fail(Item::kBirthMunicipality, "Codice comune di nascita errato.");
  }

  const std::string& birthDate = checks.field(kBirthDate);
  if (birthDate.empty()) {
    checks.Fail(Item::kBirthDate, "Data di nascita assente.");
  } else if (!frame::IsDate(birthDate)) {
    checks.Fail(Item::kBirthDate, "Data di nascita scritta in modo errato.");
  }

  const std::string& residenceMunicipality = checks.field(kResidenceMunicipalityCode);
  if (residenceMunicipality.empty()) {
    checks.Fail(Item::kResidenceMunicipality, "Codice comune di residenza assente.");
  } else if (residenceMunicipality == kUnknownMunicipality) {
    checks.Fail(Item::kResidenceMunicipality, "Codice comune di residenza errato.");
  }
  checks.FailIfEmpty(kResidenceProvince, Item::kResidenceProvince, "Provincia residenza assente.");
  checks.FailIfEmpty(kResidenceAddress, Item::kResidenceAddress, "Indirizzo residenza assente.");
  checks.FailIfEmpty(kResidencePostcode, Item::kResidencePostcode, "Cap residenza assente.");
  checks.FailIfEmpty(kPupilState, Item::kPupilState, "Stato alunno assente.");

  // Only the three known outcomes have a code in the document; another text would otherwise be
  // written as a wrong code, so it is reported and its item left out like a missing one.
  const std::string& outcome = checks.field(kSchoolOutcome);
  if (outcome.empty()) {
    checks.Fail(Item::kSchoolOutcome, "Esito scolastico assente.");
  } else if (!OutcomeCode(outcome)) {
    checks.Fail(Item::kSchoolOutcome, "Esito scolastico errato (" + outcome + ").");
  }
  return checks.Take();
}

}  // namespace section_survey
