/*
 * Builds one faultless exam_results record and can then break it with one problem. ExamRecord
 * draws a pupil and a presence letter, and only when PresentWithScores accepts that letter does it
 * fill scores, track, type, grade and honours. AddExamProblem uses the same presence test to
 * choose which problem tables it may draw from, so a score problem only lands on a record that
 * carries scores.
 */
#include <array>
#include <iterator>

#include "exam_record.h"
#include "program_records.h"

namespace bench {
namespace {

using namespace exam_results;

constexpr std::array<std::string_view, 9> kTracks = {"A", "B1", "B2", "B3", "B4",
                                                     "C", "D",  "b2", " c"};
constexpr std::array<std::string_view, 9> kThirdTypes = {"A", "B", "C", "D", "E",
                                                         "F", "G", "H", "b"};
constexpr std::array<std::string_view, 2> kYesNo = {"S", "N"};

// A written-test score out of 15, now and then with a half point.
std::string WrittenScore(Draw& draw) {
  // A drawn 15 never gets the half point, so the score stays within 15; 12 can become "12.5".
  std::string score = std::to_string(draw.Between(5, 15));
  if (score != "15" && draw.OneIn(4)) score += ".5";
  return score;
}

// Counts as present a blank presence field or one whose first non-blank letter is P or p, so "P",
// "presente" and "" all pass, while "G", "i" and the problem value "X" do not.
bool PresentWithScores(const Fields& f) {
  const std::string& presence = f[kPresenceCode];
  const std::size_t first = presence.find_first_not_of(' ');
  return first == std::string::npos || presence[first] == 'P' || presence[first] == 'p';
}

using Problem = void (*)(Fields&, Draw&);

// Problems every record can have, whatever its presence letter.
constexpr Problem kAnyPresenceProblems[] = {
    [](Fields& f, Draw&) { f[kSchoolCode].clear(); },
    [](Fields& f, Draw&) { f[kSchoolCode].pop_back(); },
    [](Fields& f, Draw&) { f[kSchoolYear].clear(); },
    [](Fields& f, Draw&) { f[kTaxCode].clear(); },
    [](Fields& f, Draw&) { f[kPresenceCode] = "X"; },
    [](Fields& f, Draw&) { f[kTotalCredit].clear(); },
    [](Fields& f, Draw&) { f.resize(kExamFieldCount - 2); },  // a short line: 18 fields
};

// Problems of a pupil who sat the exam (presence letter P): a missing or wrong score, track or
// type, honours without the grade, a score no whole number of the document can hold.
constexpr Problem kPresentProblems[] = {
    [](Fields& f, Draw&) { f[kFirstTestScore].clear(); },
    [](Fields& f, Draw&) { f[kFirstTestTrack] = "B5"; },
    [](Fields& f, Draw&) { f[kSecondTestScore].clear(); },
    [](Fields& f, Draw&) { f[kThirdTestScore].clear(); },
    [](Fields& f, Draw&) { f[kThirdTestType] = "I"; },
    [](Fields& f, Draw&) { f[kOralScore].clear(); },
    [](Fields& f, Draw&) { f[kFinalGrade].clear(); },
    [](Fields& f, Draw&) {
      // A grade of 98 with honours S breaks the rule in ExamRecord that honours only go with a
      // grade of 100.
      f[kFinalGrade] = "98";
      f[kHonours] = "S";
    },
    [](Fields& f, Draw&) { f[kOralScore] = "40000"; },
};

}  // namespace

Fields ExamRecord(Draw& draw) {
  const Pupil pupil = DrawPupil(draw, 1990, 1992);
  Fields f(kExamFieldCount);
  f[kSchoolCode] = "TOIS03400X";
  f[kSchoolYear] = "2009/2010";
  f[kSiteCode] = "TOPS03401B";
  f[kTaxCode] = pupil.taxCode;
  // Values 0 and 1 give the letters G and i; any other value gives a form that PresentWithScores
  // accepts.
  const std::size_t presence = draw.Below(40);
  if (presence == 0) {
    f[kPresenceCode] = "G";
  } else if (presence == 1) {
    f[kPresenceCode] = "i";
  } else {
    f[kPresenceCode] = draw.OneIn(3) ? "presente" : (draw.OneIn(10) ? "" : "P");
  }
  f[kFirstFlag] = draw.Pick(kYesNo);
  f[kSecondFlag] = draw.OneIn(5) ? "" : std::string(draw.Pick(kYesNo));
  f[kTotalCredit] = std::to_string(draw.Between(10, 25));
  f[kPupilName] = pupil.surname + " " + pupil.firstName;
  f[kRecordKind] = "E";
  f[kTrailingCode] = "1";
  // An absent pupil gets honours N and no scores; AddExamProblem sees the same presence and keeps
  // score problems away from it.
  if (!PresentWithScores(f)) {
    f[kHonours] = "N";
    return f;
  }
  f[kFirstTestScore] = WrittenScore(draw);
  if (!draw.OneIn(10)) f[kFirstTestTrack] = draw.Pick(kTracks);
  f[kSecondTestScore] = WrittenScore(draw);
  f[kThirdTestScore] = WrittenScore(draw);
  f[kThirdTestType] = draw.Pick(kThirdTypes);
  f[kOralScore] = std::to_string(draw.Between(10, 30));
  if (draw.OneIn(4)) f[kAdditionalScore] = std::to_string(draw.Between(1, 5));
  const int finalGrade = draw.OneIn(20) ? 100 : draw.Between(60, 99);
  f[kFinalGrade] = std::to_string(finalGrade);
  // Honours need a grade of 100 and an empty additional score.
  const bool honours = finalGrade == 100 && f[kAdditionalScore].empty() && draw.OneIn(2);
  f[kHonours] = honours ? "S" : (draw.OneIn(3) ? "" : "N");
  return f;
}

void AddExamProblem(Fields& fields, Draw& draw) {
  const std::size_t any = std::size(kAnyPresenceProblems);
  // A present record draws over both tables: with 7 any-presence problems, choice 9 runs
  // kPresentProblems[2] and empties the second test score.
  const std::size_t present = PresentWithScores(fields) ? std::size(kPresentProblems) : 0;
  const std::size_t choice = draw.Below(any + present);
  if (choice < any) {
    kAnyPresenceProblems[choice](fields, draw);
  } else {
    kPresentProblems[choice - any](fields, draw);
  }
}

}  // namespace bench
