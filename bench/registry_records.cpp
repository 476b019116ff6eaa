/*
 * Builds field lists for registry export records. RegistryRecord draws a pupil and fills all
 * kRecordFieldCount fields as a faultless record would carry them, while varying padding, spacing,
 * optional columns, the obligation type and movements. AddRegistryProblem then damages such a
 * record with one problem picked from a fixed table. The order of the draws in RegistryRecord
 * fixes every value a seed produces.
 */
#include <array>
#include <iterator>

#include "program_records.h"
#include "registry_record.h"

namespace bench {
namespace {

using namespace registry_export;

// Days 1 to 28 fit every month; two dates in three are zero-padded.
std::string MovementDate(Draw& draw) {
  return DayMonthYear({draw.Between(1, 28), draw.Between(1, 12), draw.Between(2009, 2010)},
                      !draw.OneIn(3));
}

using Problem = void (*)(Fields&, Draw&);

// Each problem makes one of the checks of a record report; together they cover the checks
// that look at a field's presence, its length, its date, the obligation rules and the count.
constexpr Problem kProblems[] = {
    [](Fields& f, Draw&) { f[kSchoolCode].pop_back(); },
    [](Fields& f, Draw&) { f[kSchoolYear].clear(); },
    [](Fields& f, Draw&) { f[kTaxCode].clear(); },
    [](Fields& f, Draw&) { f[kTaxCode].pop_back(); },
    [](Fields& f, Draw&) { f[kSurname].clear(); },
    [](Fields& f, Draw&) { f[kFirstName].clear(); },
    [](Fields& f, Draw&) { f[kSex].clear(); },
    [](Fields& f, Draw&) { f[kBirthDate].clear(); },
    [](Fields& f, Draw& draw) { f[kBirthDate] = ImpossibleDate(draw); },
    [](Fields& f, Draw&) {
      // DrawPupil sets only one of the two birth codes, so clearing both leaves the pupil with
      // none.
      f[kBirthMunicipalityCode].clear();
      f[kBirthStateCode].clear();
    },
    [](Fields& f, Draw&) { f[kResidenceAddress].clear(); },
    [](Fields& f, Draw&) { f[kResidenceMunicipalityCode].clear(); },
    [](Fields& f, Draw&) { f[kResidencePostcode].clear(); },
    [](Fields& f, Draw&) { f[kClassYear].clear(); },
    [](Fields& f, Draw&) {
      f[kObligationType] = "Istruzione";
      f[kFulfilment].clear();
      f[kSection].clear();
    },
    [](Fields& f, Draw&) { f[kObligationType].clear(); },
    [](Fields& f, Draw&) {
      f[kObligationType] = "Formativo";
      f[kFulfilment].clear();
    },
    [](Fields& f, Draw&) {
      // A faultless record pairs Apprendistato only with Formativo, never with Istruzione.
      f[kObligationType] = "Istruzione";
      f[kFulfilment] = "Apprendistato";
    },
    [](Fields& f, Draw& draw) {
      f[kObligationType] = "Istruzione";
      f[kMovementKind] = "T";
      f[kMovementDate] = MovementDate(draw);
      f[kMovementSchoolCode].clear();
    },
    [](Fields& f, Draw& draw) {
      f[kObligationType] = "Istruzione";
      f[kMovementKind] = "F";
      f[kMovementDate] = ImpossibleDate(draw);
    },
    [](Fields& f, Draw&) { f.pop_back(); },      // 29 fields
    [](Fields& f, Draw&) { f.emplace_back(); },  // a trailing TAB: 31 fields
};

}  // namespace

// Birth years run from 1994 to 1998; one first name in 20 keeps a trailing blank and one birth
// date in 4 is unpadded.
Fields RegistryRecord(Draw& draw) {
  const Pupil pupil = DrawPupil(draw, 1994, 1998);
  Fields f(kRecordFieldCount);
  f[kSchoolCode] = "TOIS05300P";
  f[kSchoolYear] = "2010";
  f[kTaxCode] = pupil.taxCode;
  f[kPupilName] = pupil.surname + " " + pupil.firstName;
  f[kSurname] = pupil.surname;
  f[kFirstName] = draw.OneIn(20) ? pupil.firstName + " " : pupil.firstName;
  f[kSex] = pupil.sex;
  f[kBirthDate] = DayMonthYear(pupil.birth, !draw.OneIn(4));
  f[kBirthMunicipalityCode] = pupil.birthMunicipality;
  f[kBirthStateCode] = pupil.birthState;
  if (draw.OneIn(3)) f[kColumn10] = "100";
  f[kResidenceAddress] = pupil.address;
  f[kResidenceMunicipalityCode] = pupil.residenceMunicipality;
  f[kResidencePostcode] = pupil.postcode;
  if (draw.OneIn(10)) {
    f[kColumn14] = "Borgata ";
    f[kColumn15] = "Sassi";
  }
  if (draw.OneIn(15)) f[kColumn16] = "presso " + pupil.surname + ", int. 3";
  f[kClassYear] = std::to_string(pupil.classYear);
  f[kSection] = pupil.section;

  // A value of 0 (1 in 20) gives enrolment only, 1 or 2 (2 in 20) gives Formativo with
  // Apprendistato, and 3 to 19 gives Istruzione.
  const std::size_t obligation = draw.Below(20);
  if (obligation == 0) {
    // Enrolment only: the program clears the class fields and needs the enrolment date and
    // school instead.
    f[kObligationType] = "Iscrizione";
    f[kMovementDate] = MovementDate(draw);
    // A six-character school code: 0 followed by five digits.
    f[kMovementSchoolCode] = "0" + draw.Digits(5);
    // Returning here skips the movement draws, so an enrolment record never carries a movement
    // kind.
    return f;
  }
  if (obligation <= 2) {
    f[kObligationType] = "Formativo";
    f[kFulfilment] = "Apprendistato";
  } else {
    f[kObligationType] = "Istruzione";
  }
  // A T movement (1 in 15) has both a date and a school; otherwise 1 record in 30 gets a lowercase
  // f with a date and no school.
  if (draw.OneIn(15)) {
    f[kMovementKind] = "T";
    f[kMovementDate] = MovementDate(draw);
    f[kMovementSchoolCode] = "0" + draw.Digits(5);
  } else if (draw.OneIn(30)) {
    f[kMovementKind] = "f";
    f[kMovementDate] = MovementDate(draw);
  }
  return f;
}

// Expects a record from RegistryRecord, whose school code and tax code are non-empty, as the
// pop_back problems need.
void AddRegistryProblem(Fields& fields, Draw& draw) {
  kProblems[draw.Below(std::size(kProblems))](fields, draw);
}

}  // namespace bench
