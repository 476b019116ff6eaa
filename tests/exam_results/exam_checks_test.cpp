#include "exam_checks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exam_fixture.h"
#include "exam_record.h"

namespace exam_results {
namespace {

using testing::Changes;
using testing::ExamRecord;
using Messages = std::vector<std::string>;

const std::string kSchoolLength = "Lunghezza codice meccanografico scuola (";
const std::string kTrack = "Codice traccia prima prova scritta errato.";
const std::string kType = "Codice tipologia terza prova scritta errato.";
const std::string kHonoursWrong = "Lode inserita in presenza di voto diverso da 100.";
const std::string kCredit = "Credito scolastico totale assente.";
const std::string kFinal = "Voto finale assente.";

struct CheckCase {
  std::string name;
  Changes changes;
  Messages messages;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class ExamChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ExamChecks, GivesTheMessagesInTheOrderOfTheChecks) {
  EXPECT_EQ(CheckExamRecord(ExamRecord(GetParam().changes)), GetParam().messages);
}

// The present pupil's scores that are empty in a record of an absent one.
Changes kNoScores(char letter) {
  const std::string code(1, letter);
  return {{kPresenceCode, code},  {kFirstTestScore, ""}, {kFirstTestTrack, ""},
          {kSecondTestScore, ""}, {kThirdTestScore, ""}, {kThirdTestType, ""},
          {kOralScore, ""},       {kFinalGrade, ""}};
}

INSTANTIATE_TEST_SUITE_P(
    Records, ExamChecks,
    ::testing::Values(
        CheckCase{"Good", {}, {}},
        // School and site codes.
        CheckCase{
            "SchoolCodeEmpty", {{kSchoolCode, ""}}, {"Codice meccanografico scuola assente."}},
        CheckCase{"SchoolCodeOfNine",
                  {{kSchoolCode, "TOIS03400"}},
                  {kSchoolLength + "TOIS03400) errata."}},
        CheckCase{"SchoolCodeOfEleven",
                  {{kSchoolCode, "tois03400xy"}},
                  {kSchoolLength + "TOIS03400XY) errata."}},
        CheckCase{"SiteCodeOfEleven",
                  {{kSiteCode, "SITE0000011"}},
                  {kSchoolLength + "SITE0000011) errata."}},
        CheckCase{"CodesAndYearMissing",
                  {{kSchoolCode, ""}, {kSchoolYear, ""}, {kSiteCode, "SITE0001"}},
                  {"Codice meccanografico scuola assente.", "Anno scolastico assente.",
                   kSchoolLength + "SITE0001) errata."}},
        CheckCase{"TaxCodeEmpty", {{kTaxCode, ""}}, {"Codice fiscale alunno assente."}},
        // The presence letter.
        CheckCase{"PresenteCountsAsP", {{kPresenceCode, "presente"}}, {}},
        CheckCase{"EmptyPresenceCountsAsP",
                  {{kPresenceCode, ""}, {kOralScore, ""}},
                  {"Punteggio colloquio assente."}},
        CheckCase{"PresenceXAfterAnEarlierMessage",
                  {{kTaxCode, ""}, {kPresenceCode, "XYZ"}},
                  {"Codice fiscale alunno assente.", "Codice Presenza (XYZ) errato."}},
        CheckCase{"InvalidLetterAsksForNoScores", kNoScores('X'), {"Codice Presenza (X) errato."}},
        CheckCase{"AbsentPupilNeedsNoScores", kNoScores('G'), {}},
        CheckCase{"AbsentPupilStillNeedsTheCredit",
                  {{kPresenceCode, "I"}, {kTotalCredit, ""}, {kOralScore, ""}},
                  {kCredit}},
        // Scores a present pupil must have.
        CheckCase{
            "EveryRowFailingOfAPresentPupil",
            {{kSchoolCode, ""},
             {kSchoolYear, ""},
             {kSiteCode, "S1"},
             {kTaxCode, ""},
             {kTotalCredit, ""},
             {kFirstTestScore, ""},
             {kFirstTestTrack, "Z"},
             {kSecondTestScore, ""},
             {kThirdTestScore, ""},
             {kThirdTestType, "Z"},
             {kOralScore, ""},
             {kFinalGrade, ""},
             {kHonours, "S"}},
            {"Codice meccanografico scuola assente.", "Anno scolastico assente.",
             kSchoolLength + "S1) errata.", "Codice fiscale alunno assente.", kCredit,
             "Punteggio prima prova scritta assente.", kTrack,
             "Punteggio seconda prova scritta assente.", "Punteggio terza prova scritta assente.",
             kType, "Punteggio colloquio assente.", kFinal, kHonoursWrong}},
        CheckCase{"ScoreThatIsNoNumberPasses", {{kOralScore, "ABC"}}, {}},
        // Track and type codes.
        CheckCase{"TrackB1", {{kFirstTestTrack, " b1 "}}, {}},
        CheckCase{"TrackB5", {{kFirstTestTrack, "B5"}}, {kTrack}},
        CheckCase{"TrackB5OfAnAbsentPupil", {{kPresenceCode, "G"}, {kFirstTestTrack, "B5"}}, {}},
        CheckCase{"TrackEmpty", {{kFirstTestTrack, ""}}, {}},
        CheckCase{"TypeH", {{kThirdTestType, "H"}}, {}},
        CheckCase{"TypeHXCountsByItsFirstLetter", {{kThirdTestType, "HX"}}, {}},
        CheckCase{"TypeI", {{kThirdTestType, "I"}}, {kType}},
        CheckCase{"TypeIOfAnAbsentPupil", {{kPresenceCode, "I"}, {kThirdTestType, "I"}}, {}},
        // Honours.
        CheckCase{"HonoursWith100", {{kHonours, "S"}, {kFinalGrade, "100"}}, {}},
        CheckCase{"HonoursWith100Rounded",
                  {{kHonours, "S"}, {kFinalGrade, "100.5"}, {kAdditionalScore, "0.4"}},
                  {}},
        CheckCase{"HonoursWith99", {{kHonours, "S"}, {kFinalGrade, "99"}}, {kHonoursWrong}},
        CheckCase{"HonoursWithAdditionalPoints",
                  {{kHonours, "S"}, {kFinalGrade, "100"}, {kAdditionalScore, "2"}},
                  {kHonoursWrong}},
        CheckCase{"HonoursOfAnAbsentPupil",
                  {{kPresenceCode, "G"}, {kHonours, "S"}, {kFinalGrade, "100"}},
                  {kHonoursWrong}},
        CheckCase{"HonoursWithAnInvalidLetter",
                  {{kPresenceCode, "X"}, {kHonours, "S"}, {kFinalGrade, "100"}},
                  {"Codice Presenza (X) errato.", kHonoursWrong}},
        CheckCase{"HonoursWithoutFinalGrade",
                  {{kHonours, "S"}, {kFinalGrade, ""}},
                  {kFinal, kHonoursWrong}},
        CheckCase{"HonoursOtherThanS", {{kHonours, "SI"}, {kFinalGrade, "99"}}, {}},
        // Scores the document cannot carry, after every other message, in line order.
        CheckCase{"ScoresOutOfRange",
                  {{kFinalGrade, "1E400"},
                   {kHonours, "S"},
                   {kTotalCredit, "40000"},
                   {kAdditionalScore, "-32769"}},
                  {kHonoursWrong, "Punteggio fuori intervallo (40000).",
                   "Punteggio fuori intervallo (-32769).", "Punteggio fuori intervallo (1E400)."}},
        CheckCase{"ScoresOutOfRangeOfAnAbsentPupil",
                  {{kPresenceCode, "G"}, {kTotalCredit, "40000"}},
                  {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

struct SelectionCase {
  std::string recordKind;
  std::string siteCode;
  bool selected;
};

TEST(ExamSelection, LeavesOutRecordsOfKindsBFTAndRecordsWithoutSite) {
  const SelectionCase cases[] = {
      {"E", "SITE000001", true},  {"", "SITE000001", true}, {"B", "SITE000001", false},
      {"f", "SITE000001", false}, {" T ", "S", false},      {"BF", "SITE000001", true},
      {"E", "", false},           {"E", "   ", false},      {"", "X", true},
  };
  for (const SelectionCase& c : cases) {
    EXPECT_EQ(IsSelected(ExamRecord({{kRecordKind, c.recordKind}, {kSiteCode, c.siteCode}})),
              c.selected)
        << "kind '" << c.recordKind << "' site '" << c.siteCode << "'";
  }
}

}  // namespace
}  // namespace exam_results
