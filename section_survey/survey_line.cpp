#include "survey_line.h"

#include "dates.h"
#include "leading_number.h"
#include "survey_fields.h"
#include "text_1252.h"

namespace section_survey {

std::optional<std::string_view> OutcomeCode(std::string_view schoolOutcome) {
  if (schoolOutcome == "POSITIVO") return "1";
  if (schoolOutcome == "NEGATIVO") return "0";
  if (schoolOutcome == "NON DISPONIBILE") return "2";
  return std::nullopt;
}

std::pair<std::string, std::string> PupilCodes(std::string primaryCode, std::string secondaryCode) {
  if (primaryCode.empty()) {
    primaryCode = std::exchange(secondaryCode, std::string());
    if (primaryCode.empty()) primaryCode = "200";
  }
  if (primaryCode == "100") primaryCode = "200";
  if (secondaryCode == "100" && primaryCode != "200") secondaryCode = "200";
  return {primaryCode, secondaryCode};
}

namespace {

// Builds a line item by item; a left-out item takes its separator with it.
class LineBuilder {
 public:
  explicit LineBuilder(const SurveyCheckOutcome& checks) : checks_(checks) {}

  void Add(std::string_view value) { line_.append(value).append("|"); }
  void AddIfWritten(Item item, std::string_view value) {
    if (checks_.Writes(item)) Add(value);
  }
  std::string Take() { return std::move(line_); }

 private:
  const SurveyCheckOutcome& checks_;
  std::string line_;
};

}  // namespace

std::string BuildSurveyLine(const frame::ExportRecord& record, std::string_view writtenSection,
                            const SurveyCheckOutcome& checks) {
  const auto field = [&record](SurveyField index) -> const std::string& {
    return record.Field(index);
  };
  LineBuilder line(checks);
  line.AddIfWritten(Item::kSchoolCode, field(kSchoolCode));
  if (checks.Writes(Item::kSchoolYear)) line.Add(frame::LeadingNumberText(field(kSchoolYear)));
  if (checks.Writes(Item::kClassYear)) line.Add(frame::LeadingNumberText(field(kClassYear)));
  line.AddIfWritten(Item::kSection, writtenSection);
  line.AddIfWritten(Item::kTaxCode, field(kTaxCode));
  line.AddIfWritten(Item::kSurname, frame::FirstChars(field(kSurname), 30));
  line.AddIfWritten(Item::kFirstName, frame::FirstChars(field(kFirstName), 30));
  line.AddIfWritten(Item::kSex, field(kSex));
  // A pupil born abroad has the foreign state instead of a municipality of birth.
  line.AddIfWritten(Item::kBirthMunicipality,
                    field(kBirthCountryCode).empty() ? field(kBirthMunicipalityCode) : "");
  if (checks.Writes(Item::kBirthDate)) {
    line.Add(frame::DayMonthYearText(frame::ReadDate(field(kBirthDate)).value()));
  }
  line.Add(field(kBirthCountryCode));
  line.AddIfWritten(Item::kResidenceMunicipality, field(kResidenceMunicipalityCode));
  line.AddIfWritten(Item::kResidenceProvince, frame::FirstChars(field(kResidenceProvince), 2));
  line.AddIfWritten(Item::kResidenceAddress, frame::FirstChars(field(kResidenceAddress), 50));
  line.AddIfWritten(Item::kResidencePostcode, frame::FirstChars(field(kResidencePostcode), 5));
  line.AddIfWritten(Item::kPupilState, frame::FirstChars(field(kPupilState), 1));
  if (checks.Writes(Item::kSchoolOutcome)) line.Add(OutcomeCode(field(kSchoolOutcome)).value());
  const auto [primaryCode, secondaryCode] = PupilCodes(field(kPrimaryCode), field(kSecondaryCode));
  line.Add(primaryCode);
  line.Add(secondaryCode);
  // Three places the collection keeps for later use, each a single blank.
  line.Add(" ");
  line.Add(" ");
  line.Add(" ");
  return line.Take();
}

}  // namespace section_survey
