// The rules of a survey record: state-I defaults, the required fields, the checks with the line
// they let through, and the pupil codes.
#include "survey_checks.h"

#include <gtest/gtest.h>

#include "leading_number.h"
#include "survey_fixture.h"
#include "survey_line.h"
#include "survey_record.h"

namespace section_survey {
namespace {

using testing::kWorkedLine;
using testing::Pupil;

// Only the state "Iscritto" brings defaults. An empty class year and section become 1 and A; for
// "Liceo classico", matched without regard to case or extra spaces, a filled 3 and C are replaced
// too, while "Liceo classico europeo" keeps them. In every case the outcome ends upper-cased, and
// an empty one becomes "NON DISPONIBILE" for an enrolled pupil. "Frequentante" and an empty state
// leave all three fields empty.
TEST(SurveyStateIDefaults, FillsYearSectionAndOutcomeOfNewlyEnrolledPupils) {
  // One pupil's state, the three fields the defaults may touch and the school type, then the three
  // values expected once the defaults are applied.
  struct Case {
    std::string state, classYear, section, outcome, schoolType;
    std::string wantYear, wantSection, wantOutcome;
  };
  const std::vector<Case> cases = {
      {"Iscritto", "", "", "", "Liceo scientifico", "1", "A", "NON DISPONIBILE"},
      {"I", "3", "C", "Negativo", "Liceo scientifico", "3", "C", "NEGATIVO"},
      {"Iscritto", "3", "C", "Positivo", "Liceo classico", "1", "A", "POSITIVO"},
      {"Iscritto", "3", "", "", "  liceo   classico ", "1", "A", "NON DISPONIBILE"},
      {"Iscritto", "3", "C", "", "Liceo classico europeo", "3", "C", "NON DISPONIBILE"},
      {"Frequentante", "", "", "", "Liceo classico", "", "", ""},
      {"", "", "", "", "Liceo classico", "", "", ""},
  };
  // Each case starts from the fixture's good pupil with the five fields overwritten, so only these
  // fields differ between cases.
  for (const Case& c : cases) {
    frame::ExportRecord record = Pupil()
                                     .Set(kPupilState, c.state)
                                     .Set(kClassYear, c.classYear)
                                     .Set(kSection, c.section)
                                     .Set(kSchoolOutcome, c.outcome)
                                     .Set(kSchoolType, c.schoolType)
                                     .Record();
    // Changes the record in place; the three fields are read back from it.
    ApplyStateIDefaults(record);
    // State and school type identify the failing case, because the case has no description of its
    // own.
    EXPECT_EQ(record.Field(kClassYear), c.wantYear) << c.state << "/" << c.schoolType;
    EXPECT_EQ(record.Field(kSection), c.wantSection) << c.state << "/" << c.schoolType;
    EXPECT_EQ(record.Field(kSchoolOutcome), c.wantOutcome) << c.state << "/" << c.schoolType;
  }
}

// A line counts as having no school code when its first field is blank, even if a code follows in
// the second field, as in "   \tAAIS00000X". Keep(24) is complete and Keep(23) is not, which
// matches the 24 fields named for section_survey in the reliability tests. A pupil in state
// "Iscritto" needs more: Keep(24) fails for it, while its full record passes.
TEST(SurveyRecordFields, SkipAndRequiredFieldCount) {
  EXPECT_TRUE(HasNoSchoolCode(frame::SplitExportLine("", kProgram.profile)));
  EXPECT_TRUE(HasNoSchoolCode(frame::SplitExportLine("   \tAAIS00000X", kProgram.profile)));
  EXPECT_FALSE(HasNoSchoolCode(frame::SplitExportLine("x", kProgram.profile)));
  EXPECT_TRUE(IsComplete(Pupil().Keep(24).Record()));
  EXPECT_FALSE(IsComplete(Pupil().Keep(23).Record()));
  EXPECT_FALSE(IsComplete(Pupil().Set(kPupilState, "Iscritto").Keep(24).Record()));
  EXPECT_TRUE(IsComplete(Pupil().Set(kPupilState, "Iscritto").Record()));
  EXPECT_FALSE(IsComplete(Pupil().Keep(10).Record()));
}

// Each case varies the good pupil; the messages come in check order and every failed check keeps
// its item (and its "|") out of the line.
TEST(SurveyChecks, MessagesAndTheLineTheyLeave) {
  // One variation of the good pupil. messages holds the expected messages joined by CR LF, and
  // line is the expected record with its items joined by "|". nameToSplit is set only where a
  // surname or a first name is missing.
  struct Case {
    const char* what;
    Pupil pupil;
    std::string messages;
    std::string line;
    bool nameToSplit = false;
  };
  // Worked numbers: "02010-11" reads as 2010 and "A" as 0, with no message. " bis" is appended to
  // the section as "BBIS". A 35-letter surname is cut to its first 30 letters, and "Roma" is cut
  // to "RO". The address is cut to 50 bytes, with 0xE0 upper-cased to 0xC0. "001000" becomes
  // "00100", and "5.3.96" becomes 05/03/1996. A birth country empties the birth municipality item.
  // The outcomes give 1 for the default, 0 for "negativo" and 2 for "Non  disponibile". An unknown
  // outcome such as "Ammesso" is named upper-cased and its item dropped.
  const std::vector<Case> cases = {
      {"worked example", Pupil(), "", kWorkedLine},
      {"school code of 9", Pupil().Set(kSchoolCode, "aais00000"),
       "Lunghezza codice meccanografico scuola (AAIS00000) errata.",
       "2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|1|"
       "200|| | | |"},
      {"school year and sex empty", Pupil().Set(kSchoolYear, "").Set(kSex, " "),
       "Anno scolastico assente.\r\nSesso assente.",
       "AAIS00000X|3|B|XXXXXX00X00X000X|ROSSI|ANNA|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|"
       "1|200|| | | |"},
      {"years read as leading numbers", Pupil().Set(kSchoolYear, "02010-11").Set(kClassYear, "A"),
       "",
       "AAIS00000X|2010|0|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
       "00100|F|1|200|| | | |"},
      {"class year and section empty", Pupil().Set(kClassYear, "").Set(kSection, ""),
       "Anno di corso assente.\r\nSezione assente.",
       "AAIS00000X|2009|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|"
       "F|1|200|| | | |"},
      {"section with its suffix", Pupil().Set(kSectionSuffix, " bis"), "",
       "AAIS00000X|2009|3|BBIS|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
       "00100|F|1|200|| | | |"},
      {"tax code empty", Pupil().Set(kTaxCode, ""), "Codice fiscale assente.",
       "AAIS00000X|2009|3|B|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|1|200|| | | "
       "|"},
      {"tax code of 15", Pupil().Set(kTaxCode, "xxxxxx00x00x000"),
       "Lunghezza codice fiscale (XXXXXX00X00X000) errata.",
       "AAIS00000X|2009|3|B|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|1|200|| | | "
       "|"},
      {"surname empty", Pupil().Set(kSurname, ""), "Cognome alunno assente.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|"
       "1|200|| | | |",
       true},
      {"first name empty", Pupil().Set(kFirstName, ""), "Nome alunno assente.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|"
       "1|200|| | | |",
       true},
      {"items cut to their widths",
       Pupil()
           .Set(kSurname, "Abcdefghijklmnopqrstuvwxyz Abcdefgh")
           .Set(kFirstName, "Maria   Vittoria")
           .Set(kResidenceProvince, "Roma")
           .Set(kResidenceAddress, std::string(49, 'v') + "\xE0xyz")
           .Set(kResidencePostcode, "001000"),
       "",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ABCDEFGHIJKLMNOPQRSTUVWXYZ ABC|MARIA VITTORIA|F|A000|"
       "05/03/1996||A000|RO|" +
           std::string(49, 'V') + "\xC0|00100|F|1|200|| | | |"},
      {"born abroad without municipality",
       Pupil().Set(kBirthMunicipalityCode, "").Set(kBirthCountryCode, "z129"), "",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F||05/03/1996|Z129|A000|RM|VIA ROMA 1|"
       "00100|F|1|200|| | | |"},
      {"born abroad with municipality", Pupil().Set(kBirthCountryCode, "Z129"), "",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F||05/03/1996|Z129|A000|RM|VIA ROMA 1|"
       "00100|F|1|200|| | | |"},
      {"birth municipality ZZZZ",
       Pupil().Set(kBirthMunicipalityCode, "zzzz").Set(kBirthCountryCode, "Z129"),
       "Codice comune di nascita errato.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|05/03/1996|Z129|A000|RM|VIA ROMA 1|"
       "00100|F|1|200|| | | |"},
      {"no place of birth at all", Pupil().Set(kBirthMunicipalityCode, ""),
       "Codice comune di nascita e Codice stato straniero di nascita contemporaneamente assenti.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|05/03/1996||A000|RM|VIA ROMA 1|00100|F|"
       "1|200|| | | |"},
      {"birth date in short form", Pupil().Set(kBirthDate, "5.3.96"), "",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
       "00100|F|1|200|| | | |"},
      {"birth date empty", Pupil().Set(kBirthDate, ""), "Data di nascita assente.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000||A000|RM|VIA ROMA 1|00100|F|1|200|"
       "| | | |"},
      {"birth date impossible", Pupil().Set(kBirthDate, "31/02/1996"),
       "Data di nascita scritta in modo errato.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000||A000|RM|VIA ROMA 1|00100|F|1|200|"
       "| | | |"},
      {"residence municipality empty", Pupil().Set(kResidenceMunicipalityCode, ""),
       "Codice comune di residenza assente.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||RM|VIA ROMA 1|00100|F|"
       "1|200|| | | |"},
      {"residence municipality ZZZZ", Pupil().Set(kResidenceMunicipalityCode, "ZZZZ"),
       "Codice comune di residenza errato.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||RM|VIA ROMA 1|00100|F|"
       "1|200|| | | |"},
      {"residence, state and outcome empty",
       Pupil()
           .Set(kResidenceProvince, "")
           .Set(kResidenceAddress, "")
           .Set(kResidencePostcode, "")
           .Set(kPupilState, "")
           .Set(kSchoolOutcome, ""),
       "Provincia residenza assente.\r\nIndirizzo residenza assente.\r\nCap residenza assente."
       "\r\nStato alunno assente.\r\nEsito scolastico assente.",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|200|| | | |"},
      {"outcome negative", Pupil().Set(kSchoolOutcome, "negativo"), "",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
       "00100|F|0|200|| | | |"},
      {"outcome not available", Pupil().Set(kSchoolOutcome, "Non  disponibile"), "",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
       "00100|F|2|200|| | | |"},
      {"outcome unknown", Pupil().Set(kSchoolOutcome, "Ammesso"),
       "Esito scolastico errato (AMMESSO).",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
       "00100|F|200|| | | |"},
  };
  // SectionLetters is made afresh for each case, so anything it records cannot carry from one case
  // into the next.
  for (const Case& c : cases) {
    const frame::ExportRecord record = c.pupil.Record();
    SectionLetters letters;
    // The section item is produced by WrittenSection with "F" and given to the checks, so every
    // expected line depends on what that call returns for the record.
    const frame::RecordVerdict verdict =
        CheckSurveyRecord(record, WrittenSection(letters, "F", record));
    EXPECT_EQ(verdict.messages, c.messages) << c.what;
    EXPECT_EQ(verdict.nameToSplit, c.nameToSplit) << c.what;
    // A failed check removes its item entirely, so the expected lines in the table have fewer "|"
    // separators rather than empty slots.
    EXPECT_EQ(SurveyLine(verdict.values), c.line) << c.what;
  }
}

// The cases pin the rule by example. The first item is 200 whenever neither code is present or
// both are 100, and 300 whenever either code is 300. The second item stays empty in every case
// where either code is empty. With both codes present it follows the secondary code, except that
// 300 with 100 gives 200.
TEST(SurveyPupilCodes, FollowTheRuleForTheTwoCodes) {
  struct Case {
    std::string primary, secondary, item18, item19;
  };
  const std::vector<Case> cases = {
      {"", "", "200", ""},          {"100", "", "200", ""},       {"", "100", "200", ""},
      {"100", "100", "200", "100"}, {"200", "100", "200", "100"}, {"300", "100", "300", "200"},
      {"", "300", "300", ""},       {"300", "400", "300", "400"}, {"300", "", "300", ""},
  };
  for (const Case& c : cases) {
    const auto [item18, item19] = PupilCodeItems(c.primary, c.secondary);
    EXPECT_EQ(std::make_pair(std::string(item18), std::string(item19)),
              std::make_pair(c.item18, c.item19))
        << c.primary << "," << c.secondary;
  }
}

}  // namespace
}  // namespace section_survey
