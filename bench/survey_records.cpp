#include <array>
#include <iterator>

#include "program_records.h"

namespace bench {
namespace {

enum Field {
  kSchoolCode = 0,
  kSchoolYear = 1,
  kClassYear = 2,
  kSection = 3,
  kSectionSuffix = 4,
  kTaxCode = 5,
  kSurname = 6,
  kFirstName = 7,
  kSex = 8,
  kBirthMunicipality = 9,
  kBirthDate = 10,
  kBirthCountry = 11,
  kResidenceMunicipality = 12,
  kProvince = 13,
  kAddress = 14,
  kPostcode = 15,
  kPupilState = 16,
  kOutcome = 17,
  kPrimaryCode = 18,
  kSecondaryCode = 19,
  kFullName = 23,
  kSchoolType = 24,
  kFieldCount = 25,
};

constexpr std::array<std::string_view, 6> kOutcomes = {"Positivo", "Positivo", "Positivo",
                                                       "Positivo", "Negativo", "Non disponibile"};
constexpr std::array<std::string_view, 3> kCodes = {"", "100", "200"};
constexpr std::array<std::string_view, 3> kSchoolTypes = {"Liceo Scientifico", "Liceo Classico",
                                                          "Istituto Tecnico"};

using Problem = void (*)(Fields&, Draw&);

// Each problem makes one of the survey checks report. None touches the school code: a second
// code would be a second school site, and the run would rightly leave no document.
constexpr Problem kProblems[] = {
    [](Fields& f, Draw&) { f[kSchoolYear].clear(); },
    [](Fields& f, Draw&) { f[kClassYear].clear(); },
    [](Fields& f, Draw&) { f[kSection].clear(); },
    [](Fields& f, Draw&) { f[kTaxCode].clear(); },
    [](Fields& f, Draw&) { f[kTaxCode].pop_back(); },
    [](Fields& f, Draw&) { f[kSurname].clear(); },
    [](Fields& f, Draw&) { f[kFirstName].clear(); },
    [](Fields& f, Draw&) { f[kSex].clear(); },
    [](Fields& f, Draw&) {
      f[kBirthMunicipality].clear();
      f[kBirthCountry].clear();
    },
    [](Fields& f, Draw&) { f[kBirthMunicipality] = "ZZZZ"; },
    [](Fields& f, Draw&) { f[kBirthDate].clear(); },
    [](Fields& f, Draw& draw) { f[kBirthDate] = ImpossibleDate(draw); },
    [](Fields& f, Draw&) { f[kResidenceMunicipality].clear(); },
    [](Fields& f, Draw&) { f[kResidenceMunicipality] = "zzzz"; },
    [](Fields& f, Draw&) { f[kProvince].clear(); },
    [](Fields& f, Draw&) { f[kAddress].clear(); },
    [](Fields& f, Draw&) { f[kPostcode].clear(); },
    [](Fields& f, Draw&) { f[kPupilState].clear(); },
    [](Fields& f, Draw&) { f[kOutcome].clear(); },
    [](Fields& f, Draw&) { f[kOutcome] = "Sufficiente"; },
    [](Fields& f, Draw&) { f.resize(kFullName - 1); },  // a short line: 22 fields
};

}  // namespace

Fields SurveyRecord(Draw& draw, bool first, bool forProblem) {
  const Pupil pupil = DrawPupil(draw, 1993, 1999);
  const bool stateI = !first && !forProblem && pupil.classYear >= 2 && draw.OneIn(15);
  Fields f(kFieldCount);
  f[kSchoolCode] = "RMPS01000T";
  f[kSchoolYear] = "2009/2010";
  f[kClassYear] = first ? "1" : std::to_string(pupil.classYear);
  f[kSection] = first ? "A" : pupil.section;
  f[kTaxCode] = pupil.taxCode;
  f[kSurname] = pupil.surname;
  f[kFirstName] = pupil.firstName;
  f[kSex] = pupil.sex;
  f[kBirthMunicipality] = pupil.birthMunicipality;
  f[kBirthDate] = DayMonthYear(pupil.birth, !draw.OneIn(4));
  f[kBirthCountry] = pupil.birthState;
  f[kResidenceMunicipality] = pupil.residenceMunicipality;
  f[kProvince] = draw.OneIn(10) ? std::string(" rm") : pupil.province;
  f[kAddress] = pupil.address;
  f[kPostcode] = pupil.postcode;
  f[kPupilState] = stateI ? "Iscritto" : "Frequentante";
  if (!stateI) f[kOutcome] = draw.Pick(kOutcomes);
  f[kPrimaryCode] = draw.Pick(kCodes);
  if (draw.OneIn(6)) f[kSecondaryCode] = "100";
  f[kFullName] = pupil.surname + " " + pupil.firstName;
  f[kSchoolType] = draw.Pick(kSchoolTypes);
  return f;
}

void AddSurveyProblem(Fields& fields, Draw& draw) {
  kProblems[draw.Below(std::size(kProblems))](fields, draw);
}

}  // namespace bench
