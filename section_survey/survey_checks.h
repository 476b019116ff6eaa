// The checks of a survey pupil record: each problem becomes a message of the record and keeps
// the matching item out of the document line; the line is written all the same.
#pragma once

#include <bitset>
#include <string>

#include "export_reader.h"

namespace section_survey {

// The items of a record line that a check can keep out, numbered by their place in the line.
enum class Item {
  kSchoolCode = 1,
  kSchoolYear = 2,
  kClassYear = 3,
  kSection = 4,
  kTaxCode = 5,
  kSurname = 6,
  kFirstName = 7,
  kSex = 8,
  kBirthMunicipality = 9,
  kBirthDate = 10,
  kResidenceMunicipality = 12,
  kResidenceProvince = 13,
  kResidenceAddress = 14,
  kResidencePostcode = 15,
  kPupilState = 16,
  kSchoolOutcome = 17,
};

struct SurveyCheckOutcome {
  std::string messages;      // in check order, joined by CR LF
  bool nameProblem = false;  // surname or first name missing: the notice names the full name
  std::bitset<18> leftOut;   // by item number

  bool Writes(Item item) const { return !leftOut[static_cast<std::size_t>(item)]; }
};

// Checks a record that has its required fields and its state-I defaults. Only presence, a few
// lengths, the "ZZZZ" placeholder for an unknown municipality, the birth date and the outcome
// are checked; the content of the other fields is taken as the school's software gives it.
SurveyCheckOutcome CheckSurveyRecord(const frame::ExportRecord& record);

}  // namespace section_survey
