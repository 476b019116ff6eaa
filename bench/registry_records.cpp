#include <array>
#include <iterator>

#include "program_records.h"

namespace bench {
namespace {

enum Field {
  kSchoolCode = 0,
  kSchoolYear = 1,
  kTaxCode = 2,
  kPupilName = 3,
  kSurname = 4,
  kFirstName = 5,
  kSex = 6,
  kBirthDate = 7,
  kBirthMunicipality = 8,
  kBirthState = 9,
  kColumn10 = 10,
  kAddress = 11,
  kResidenceMunicipality = 12,
  kPostcode = 13,
  kColumn14 = 14,
  kColumn15 = 15,
  kColumn16 = 16,
  kClassYear = 22,
  kSection = 23,
  kMovementKind = 25,
  kMovementDate = 26,
  kMovementSchool = 27,
  kObligation = 28,
  kFulfilment = 29,
  kFieldCount = 30,
};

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
      f[kBirthMunicipality].clear();
      f[kBirthState].clear();
    },
    [](Fields& f, Draw&) { f[kAddress].clear(); },
    [](Fields& f, Draw&) { f[kResidenceMunicipality].clear(); },
    [](Fields& f, Draw&) { f[kPostcode].clear(); },
    [](Fields& f, Draw&) { f[kClassYear].clear(); },
    [](Fields& f, Draw&) {
      f[kObligation] = "Istruzione";
      f[kFulfilment].clear();
      f[kSection].clear();
    },
    [](Fields& f, Draw&) { f[kObligation].clear(); },
    [](Fields& f, Draw&) {
      f[kObligation] = "Formativo";
      f[kFulfilment].clear();
    },
    [](Fields& f, Draw&) {
      f[kObligation] = "Istruzione";
      f[kFulfilment] = "Apprendistato";
    },
    [](Fields& f, Draw& draw) {
      f[kObligation] = "Istruzione";
      f[kMovementKind] = "T";
      f[kMovementDate] = MovementDate(draw);
      f[kMovementSchool].clear();
    },
    [](Fields& f, Draw& draw) {
      f[kObligation] = "Istruzione";
      f[kMovementKind] = "F";
      f[kMovementDate] = ImpossibleDate(draw);
    },
    [](Fields& f, Draw&) { f.pop_back(); },      // 29 fields
    [](Fields& f, Draw&) { f.emplace_back(); },  // a trailing TAB: 31 fields
};

}  // namespace

Fields RegistryRecord(Draw& draw) {
  const Pupil pupil = DrawPupil(draw, 1994, 1998);
  Fields f(kFieldCount);
  f[kSchoolCode] = "TOIS05300P";
  f[kSchoolYear] = "2010";
  f[kTaxCode] = pupil.taxCode;
  f[kPupilName] = pupil.surname + " " + pupil.firstName;
  f[kSurname] = pupil.surname;
  f[kFirstName] = draw.OneIn(20) ? pupil.firstName + " " : pupil.firstName;
  f[kSex] = pupil.sex;
  f[kBirthDate] = DayMonthYear(pupil.birth, !draw.OneIn(4));
  f[kBirthMunicipality] = pupil.birthMunicipality;
  f[kBirthState] = pupil.birthState;
  if (draw.OneIn(3)) f[kColumn10] = "100";
  f[kAddress] = pupil.address;
  f[kResidenceMunicipality] = pupil.residenceMunicipality;
  f[kPostcode] = pupil.postcode;
  if (draw.OneIn(10)) {
    f[kColumn14] = "Borgata ";
    f[kColumn15] = "Sassi";
  }
  if (draw.OneIn(15)) f[kColumn16] = "presso " + pupil.surname + ", int. 3";
  f[kClassYear] = std::to_string(pupil.classYear);
  f[kSection] = pupil.section;

  const std::size_t obligation = draw.Below(20);
  if (obligation == 0) {
    // Enrolment only: the program clears the class fields and needs the enrolment date and
    // school instead.
    f[kObligation] = "Iscrizione";
    f[kMovementDate] = MovementDate(draw);
    f[kMovementSchool] = "0" + draw.Digits(5);
    return f;
  }
  if (obligation <= 2) {
    f[kObligation] = "Formativo";
    f[kFulfilment] = "Apprendistato";
  } else {
    f[kObligation] = "Istruzione";
  }
  if (draw.OneIn(15)) {
    f[kMovementKind] = "T";
    f[kMovementDate] = MovementDate(draw);
    f[kMovementSchool] = "0" + draw.Digits(5);
  } else if (draw.OneIn(30)) {
    f[kMovementKind] = "f";
    f[kMovementDate] = MovementDate(draw);
  }
  return f;
}

void AddRegistryProblem(Fields& fields, Draw& draw) {
  kProblems[draw.Below(std::size(kProblems))](fields, draw);
}

}  // namespace bench
