/*
 * Builds one faultless graduate_survey record, with fixed school fields and pupil data drawn from
 * a Draw, and can then break it with one problem from a table. Field positions come from
 * graduate_record.h for the fields the program checks, and from the local enum for the ones it
 * only copies.
 */
#include <array>
#include <iterator>

#include "graduate_record.h"
#include "program_records.h"

namespace bench {
namespace {

using namespace graduate_survey;

// The fields the program copies into the document without looking at them.
enum OtherField : std::size_t {
  kSchoolName = 0,
  kSchoolTown = 1,
  kCourse = 2,
  kCourseKind = 3,
  kPostcode = 7,
  kBirthYear = 8,
  kPhone = 9,
  kExamYear = 10,
  kAge = 15,
  kCitizenship = 16,
  kGoingOn = 18,
};

constexpr std::array<std::string_view, 4> kCourses = {
    "Amministrazione Finanza e Marketing", "Sistemi Informativi Aziendali",
    "Relazioni Internazionali per il Marketing", "Turismo"};
// The escaped byte keeps the town name in Windows-1252, as the export is written.
constexpr std::array<std::string_view, 4> kTowns = {"Forl\xEC", "Bertinoro", "Cesena",
                                                    "Forlimpopoli"};
constexpr std::array<std::string_view, 4> kMiddleSchoolGrades = {"S", "B", "D", "O"};

using Problem = void (*)(Fields&, Draw&);

// Each problem makes one of the graduate checks report.
constexpr Problem kProblems[] = {
    [](Fields& f, Draw&) { f[kResidenceAddress].clear(); },
    [](Fields& f, Draw&) { f[kResidenceMunicipality].clear(); },
    [](Fields& f, Draw&) { f[kResidenceProvince].clear(); },
    [](Fields& f, Draw&) { f[kSurname].clear(); },
    [](Fields& f, Draw&) { f[kFirstName].clear(); },
    [](Fields& f, Draw&) { f[kSex].clear(); },
    [](Fields& f, Draw&) { f[kMiddleSchoolGrade].clear(); },
    [](Fields& f, Draw&) { f[kExamGrade] = "0"; },
    [](Fields& f, Draw&) { f[kExamGrade].clear(); },
    [](Fields& f, Draw&) { f[kEntryErrors] = "Data di nascita"; },
    [](Fields& f, Draw&) { f.resize(kStudentFieldCount - 2); },  // a short line: 19 fields
};

}  // namespace

Fields GraduateRecord(Draw& draw) {
  const Pupil pupil = DrawPupil(draw, 1990, 1992);
  Fields f(kStudentFieldCount);
  f[kSchoolName] = "Istituto Tecnico Economico Borgo Nuovo";
  f[kSchoolTown] = "Forl\xEC";
  f[kCourse] = draw.Pick(kCourses);
  f[kCourseKind] = draw.OneIn(8) ? "Corso serale" : "Corso diurno";
  f[kResidenceAddress] = pupil.address;
  f[kResidenceMunicipality] = draw.Pick(kTowns);
  // The lowercase province is left for normalisation and is not one of the problems.
  f[kResidenceProvince] = draw.OneIn(10) ? "fc" : "FC";
  f[kPostcode] = "47121";
  f[kBirthYear] = std::to_string(pupil.birth.year);
  f[kPhone] = "0543 " + draw.Digits(6);
  f[kExamYear] = "2010";
  f[kSurname] = pupil.surname;
  f[kFirstName] = pupil.firstName;
  f[kSex] = pupil.sex;
  // Age is 2010 minus the birth year: 20 for a pupil born in 1990, as DrawPupil is given years
  // 1990 to 1992.
  f[kAge] = std::to_string(2010 - pupil.birth.year);
  f[kCitizenship] = "IT";
  f[kMiddleSchoolGrade] = draw.Pick(kMiddleSchoolGrades);
  f[kGoingOn] = draw.OneIn(3) ? "N" : "S";
  f[kExamGrade] = std::to_string(draw.Between(60, 100));
  return f;
}

void AddGraduateProblem(Fields& fields, Draw& draw) {
  // Draws one problem from the whole table, whatever the record holds.
  kProblems[draw.Below(std::size(kProblems))](fields, draw);
}

}  // namespace bench
