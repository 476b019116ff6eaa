/*
 * Builds field lists for section-survey export records. SurveyRecord draws a pupil and fills every
 * field up to the school type, the last one the program reads, always with the same school code
 * and year. AddSurveyProblem damages a record with one problem picked from a fixed table. The
 * first and forProblem flags change both the values and the number of draws made.
 */
#include <array>
#include <iterator>

#include "program_records.h"
#include "survey_record.h"

namespace bench {
namespace {

using namespace section_survey;

// The school type is the last field the program reads.
constexpr std::size_t kSurveyFieldCount = kSchoolType + 1;

// Four of the six entries are Positivo, so two outcomes in three are positive.
constexpr std::array<std::string_view, 6> kOutcomes = {"Positivo", "Positivo", "Positivo",
                                                       "Positivo", "Negativo", "Non disponibile"};
// The primary code is empty in one record of three.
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
      // DrawPupil always leaves one of these two codes empty, so clearing both leaves none.
      f[kBirthMunicipalityCode].clear();
      f[kBirthCountryCode].clear();
    },
    [](Fields& f, Draw&) { f[kBirthMunicipalityCode] = "ZZZZ"; },
    [](Fields& f, Draw&) { f[kBirthDate].clear(); },
    [](Fields& f, Draw& draw) { f[kBirthDate] = ImpossibleDate(draw); },
    [](Fields& f, Draw&) { f[kResidenceMunicipalityCode].clear(); },
    [](Fields& f, Draw&) { f[kResidenceMunicipalityCode] = "zzzz"; },
    [](Fields& f, Draw&) { f[kResidenceProvince].clear(); },
    [](Fields& f, Draw&) { f[kResidenceAddress].clear(); },
    [](Fields& f, Draw&) { f[kResidencePostcode].clear(); },
    [](Fields& f, Draw&) { f[kPupilState].clear(); },
    [](Fields& f, Draw&) { f[kSchoolOutcome].clear(); },
    [](Fields& f, Draw&) { f[kSchoolOutcome] = "Sufficiente"; },
    [](Fields& f, Draw&) { f.resize(kFullName - 1); },  // a short line: 22 fields
};

}  // namespace

Fields SurveyRecord(Draw& draw, bool first, bool forProblem) {
  const Pupil pupil = DrawPupil(draw, 1993, 1999);
  // Because of short-circuiting, the one-in-15 draw is made only for a later, non-problem record
  // of class 2 or above, so these flags also shift the values that follow for a seed.
  const bool stateI = !first && !forProblem && pupil.classYear >= 2 && draw.OneIn(15);
  Fields f(kSurveyFieldCount);
  f[kSchoolCode] = "RMPS01000T";
  f[kSchoolYear] = "2009/2010";
  // The first record always sits in class 1, section A.
  f[kClassYear] = first ? "1" : std::to_string(pupil.classYear);
  f[kSection] = first ? "A" : pupil.section;
  f[kTaxCode] = pupil.taxCode;
  f[kSurname] = pupil.surname;
  f[kFirstName] = pupil.firstName;
  f[kSex] = pupil.sex;
  f[kBirthMunicipalityCode] = pupil.birthMunicipality;
  f[kBirthDate] = DayMonthYear(pupil.birth, !draw.OneIn(4));
  f[kBirthCountryCode] = pupil.birthState;
  f[kResidenceMunicipalityCode] = pupil.residenceMunicipality;
  // One province in ten is a lowercase code with a leading blank.
  f[kResidenceProvince] = draw.OneIn(10) ? std::string(" rm") : pupil.province;
  f[kResidenceAddress] = pupil.address;
  f[kResidencePostcode] = pupil.postcode;
  f[kPupilState] = stateI ? "Iscritto" : "Frequentante";
  // An Iscritto pupil has no outcome, and the outcome draw is skipped for it.
  if (!stateI) f[kSchoolOutcome] = draw.Pick(kOutcomes);
  f[kPrimaryCode] = draw.Pick(kCodes);
  if (draw.OneIn(6)) f[kSecondaryCode] = "100";
  f[kFullName] = pupil.surname + " " + pupil.firstName;
  f[kSchoolType] = draw.Pick(kSchoolTypes);
  return f;
}

// One of the 21 problems, picked by a draw below the table's size; the tax code must be non-empty,
// as SurveyRecord always leaves it.
void AddSurveyProblem(Fields& fields, Draw& draw) {
  kProblems[draw.Below(std::size(kProblems))](fields, draw);
}

}  // namespace bench
