// Whole runs of section_survey against the recording desktop: the documents and their names,
// the message area, the notices and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "converter_session.h"
#include "survey_fixture.h"

namespace section_survey {
namespace {

using frame::testing::ProgramDir;
using testing::Completion;
using testing::Export;
using testing::kHeader;
using testing::kSeveralSitesWarning;
using testing::kWorkedLine;
using testing::kWorkingFile;
using testing::Pupil;
using testing::RunSurvey;
using Files = std::map<std::string, std::string>;

TEST(SurveySort, OrdersRawLinesByUnsignedByteValue) {
  std::vector<std::string_view> lines = {"b",  "\xE0", "Ba", "a",     "",
                                         " x", "B",    "\t", "b\xFF", "b\x01"};
  SortExportLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string_view>{"", "\t", " x", "B", "Ba", "a", "b", "b\x01",
                                                  "b\xFF", "\xE0"}));
}

// The order is that of whole lines, compared with std::sort, for every shape an export can
// take: however far in lines differ, whether one ends inside another, for NUL bytes and bytes
// above 0x7F, and for equal lines and long equal stretches, in groups large and small (large
// enough, on a machine with two cores, for a second thread to sort part of them).
TEST(SurveySort, EveryShapeOfLinesSortsAsWholeLines) {
  std::mt19937 random(2010);
  const std::string beginning = "RMPS01000T\t2009/2010\t";
  const std::string bytes("\0\x01\tAa \x7F\x80\xE0\xFF", 10);
  // Up to `most` bytes from bytes[from, from + spread): few values, so that many lines share
  // eight bytes and more.
  const auto someBytes = [&](std::size_t most, std::size_t from, std::size_t spread) {
    std::string text;
    for (std::size_t n = random() % (most + 1); n > 0; --n) text += bytes[from + random() % spread];
    return text;
  };
  std::map<std::string, std::vector<std::string>> shapes = {
      {"no line", {}},
      {"one line", {beginning}},
      {"empty lines", std::vector<std::string>(100, "")},
      {"equal lines", std::vector<std::string>(2000, beginning + std::string(300, 'x'))},
      {"equal lines shorter than eight bytes", std::vector<std::string>(2000, "ab")},
  };
  auto& exportLike = shapes["export lines"];
  exportLike = {"", beginning, beginning + std::string(300, 'x'),
                beginning + std::string(300, 'x') + "\x80",
                beginning + std::string(300, 'x') + "\x7F"};
  for (int i = 0; i < 4000; ++i) {
    // A beginning cut anywhere, then a few bytes from a small set.
    std::string text =
        beginning.substr(0, random() % 4 == 0 ? random() % beginning.size() : beginning.size());
    if (i % 100 == 0) text += std::string(200, 'x');
    text += someBytes(23, i % 7, 3);
    exportLike.push_back(text);
    if (i % 50 == 0) exportLike.push_back(text);
  }
  // Long stretches all lines share, or a group of lines shares; some lines end inside one.
  const std::string stretch = beginning + std::string(40, 'x');
  for (int i = 0; i < 2000; ++i) {
    shapes["one long stretch"].push_back(std::string(300, 'x') + someBytes(3, 0, 10));
    shapes["two long stretches"].push_back(std::string(200, i % 2 == 0 ? 'x' : 'y') +
                                           someBytes(20, 0, 2));
    shapes["one long stretch, cut anywhere"].push_back(
        i % 3 == 0 ? stretch.substr(0, random() % stretch.size()) : stretch + someBytes(5, 0, 3));
  }
  // In this order: two lines that go on differently after a stretch, a longer one that goes on
  // like the first, then beginnings of the stretch.
  auto& leaveEarly = shapes["a stretch that two lines leave"];
  leaveEarly = {stretch + "a", stretch + "b", stretch + "aaaa"};
  for (std::size_t length = 0; length < 40; ++length) {
    leaveEarly.push_back(stretch.substr(0, length));
  }
  // Each line the beginning of the next, the bytes after the end of the shorter one NUL or
  // not, every one many times: lines that end inside a key, among equal keys.
  auto& beginnings = shapes["beginnings of one another"];
  for (std::size_t length = 0; length < 40; ++length) {
    for (int copy = 0; copy < 40; ++copy) {
      beginnings.push_back(std::string(length, '\0'));
      beginnings.push_back(std::string(length, '\0') + "\x01");
    }
  }
  std::shuffle(beginnings.begin(), beginnings.end(), random);
  // The same at every length up to a few hundred bytes, behind two different first bytes: each
  // group of equal keys loses only the few lines that end inside it.
  for (int i = 0; i < 4000; ++i) {
    shapes["beginnings at every length"].push_back((i % 2 == 0 ? "a" : "b") +
                                                   std::string(random() % 300, 'x'));
  }
  // Enough lines for a split to be shared with a second thread where there is one: classes
  // of about equal size, and one class of nearly all the lines, split further by section.
  for (int i = 0; i < 40000; ++i) {
    const std::string rest = "\t" + someBytes(2, 3, 3) + "\t" + someBytes(30, 0, 10);
    shapes["many lines, classes alike"].push_back(beginning + std::to_string(1 + i % 5) + rest);
    shapes["many lines, nearly all of one class"].push_back(beginning + (i % 20 == 0 ? "2" : "1") +
                                                            rest);
  }
  for (int i = 0; i < 4000; ++i) {
    std::string text(random() % 12, '\0');
    for (char& c : text) c = static_cast<char>(random());
    shapes["any bytes"].push_back(text);
  }

  for (const auto& [shape, texts] : shapes) {
    SCOPED_TRACE(shape);
    std::vector<std::string_view> lines(texts.begin(), texts.end());
    std::vector<std::string_view> expected = lines;
    std::sort(expected.begin(), expected.end());
    SortExportLines(lines);
    EXPECT_EQ(lines, expected);
  }
}

TEST(SurveyRun, WorkedExampleGivesTheFinalCopyAndTheDatedArchive) {
  ProgramDir dir;
  const std::string exportBytes = Export({Pupil().Line()});
  const auto result = RunSurvey(dir, exportBytes);
  const std::string document = kHeader + kWorkedLine + "\r\n";
  EXPECT_EQ(dir.Files(), (Files{{"export1.tab", exportBytes},
                                {"Alunni.TXT", document},
                                {"Alunni-AAIS00000X-2011-03-09-F.txt", document}}));
  EXPECT_EQ(result.desktop.text,
            "Alunno ROSSI ANNA\r\n"
            "Riepilogo: 1 alunni elencati, 0 con problemi, 0 righe non considerate.\r\n" +
                Completion(dir));
  EXPECT_TRUE(result.desktop.boxes.empty());
  EXPECT_EQ(result.exitStatus, frame::kExitDocument);
  EXPECT_TRUE(result.desktop.buttonEnabled);
  EXPECT_TRUE(result.desktop.caretAtEnd);
}

// An empty export, and one whose lines are all skipped (no school code, blanks, an empty line)
// and none of which is a pupil record: no document at all, not one of the header alone.
TEST(SurveyRun, ExportWithoutPupilsMakesNoDocument) {
  for (const std::string& exportBytes :
       std::vector<std::string>{"", Export({"\tAAIS00000X\t2009", "   ", ""})}) {
    ProgramDir dir;
    const auto result = RunSurvey(dir, exportBytes);
    EXPECT_EQ(dir.Files(), (Files{{"export1.tab", exportBytes}}));
    ASSERT_EQ(result.desktop.boxes.size(), 1u);
    EXPECT_EQ(result.exitStatus, 1);
  }
}

TEST(SurveyRun, PupilsAreTakenInTheByteOrderOfTheirRawLines) {
  ProgramDir dir;
  // Raw order puts "ROSSI" before "Rossi" (upper case first), so Zoe comes before Anna although
  // both surnames read ROSSI. The school code written in lower case sorts after every upper-case
  // line but right after them, so it makes no second site. Lines without a school code, blank
  // and empty lines, wherever they stand, leave no trace.
  const std::string exportBytes = Export(
      {Pupil()
           .Set(kClassYear, "4")
           .Set(kFirstName, "Bice")
           .Set(kFullName, "Verdi Bice")
           .Set(kSurname, "Verdi")
           .Line(),
       "", "\t\t\t", Pupil().Set(kSurname, "Rossi").Set(kFirstName, "Anna").Line(),
       Pupil().Set(kSchoolCode, "aais00000x").Set(kFullName, "Neri Ugo").Line(), "   ",
       Pupil().Set(kSurname, "ROSSI").Set(kFirstName, "Zoe").Set(kFullName, "Rossi Zoe").Line()});
  const auto result = RunSurvey(dir, exportBytes);
  EXPECT_EQ(result.exitStatus, frame::kExitDocument);
  EXPECT_EQ(result.desktop.text,
            "Alunno ROSSI ZOE\r\nAlunno ROSSI ANNA\r\nAlunno VERDI BICE\r\n"
            "Alunno NERI UGO\r\n"
            "Riepilogo: 4 alunni elencati, 0 con problemi, 2 righe non considerate.\r\n" +
                Completion(dir));
  EXPECT_EQ(dir.Read("Alunni.TXT"),
            kHeader +
                "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ZOE|F|A000|05/03/1996||A000|RM|VIA "
                "ROMA 1|00100|F|1|200|| | | |\r\n" +
                kWorkedLine + "\r\n" +
                "AAIS00000X|2009|4|B|XXXXXX00X00X000X|VERDI|BICE|F|A000|05/03/1996||A000|RM|VIA "
                "ROMA 1|00100|F|1|200|| | | |\r\n" +
                kWorkedLine + "\r\n");
}

TEST(SurveyRun, NoticesAndEntriesOfRecordsWithProblems) {
  struct Case {
    const char* what;
    std::string line;
    std::string notice;  // empty: no notice
    std::string entry;
    std::string documentLines;  // after the header
  };
  const std::vector<Case> cases = {
      {"two problems", Pupil().Set(kSchoolYear, "").Set(kSex, "").Line(),
       "Alunno ROSSI ANNA\r\n\r\nAnno scolastico assente.\r\nSesso assente.",
       "Alunno ROSSI ANNA\r\nAnno scolastico assente.\r\nSesso assente.\r\n",
       "AAIS00000X|3|B|XXXXXX00X00X000X|ROSSI|ANNA|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|1|"
       "200|| | | |\r\n"},
      {"surname missing: the notice asks to split the full name",
       Pupil().Set(kSurname, "").Set(kFullName, "Rossi  Anna Maria").Line(),
       "Alunno ROSSI ANNA MARIA con cognome e nome da separare correttamente\r\n\r\nCognome "
       "alunno assente.",
       "Alunno ROSSI ANNA MARIA\r\nCognome alunno assente.\r\n",
       "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|1|"
       "200|| | | |\r\n"},
      {"the notice names the whole first name, the line its first 30 characters",
       Pupil().Set(kFirstName, "Anna Maria Benedetta Giuseppina").Set(kTaxCode, "").Line(),
       "Alunno ROSSI ANNA MARIA BENEDETTA GIUSEPPINA\r\n\r\nCodice fiscale assente.",
       "Alunno ROSSI ANNA\r\nCodice fiscale assente.\r\n",
       "AAIS00000X|2009|3|B|ROSSI|ANNA MARIA BENEDETTA GIUSEPPIN|F|A000|05/03/1996||A000|RM|VIA "
       "ROMA 1|00100|F|1|200|| | | |\r\n"},
      // With a good pupil after it (it sorts first): an export of short lines alone is no
      // export. It is named by its surname and first name, and by its line.
      {"short line: reported with its field count, not written",
       Pupil().Keep(10).Line() + "\r\n" + Pupil().Line(),
       "Alunno ROSSI ANNA (riga 1 del file)\r\n\r\nDati alunno non correttamente compilati.9",
       "Alunno ROSSI ANNA (riga 1 del file)\r\nDati alunno non correttamente compilati.9\r\n"
       "Alunno ROSSI ANNA\r\n",
       kWorkedLine + "\r\n"},
      {"newly enrolled pupil without the school type",
       Pupil().Set(kPupilState, "Iscritto").Keep(24).Line(),
       "Alunno ROSSI ANNA (riga 1 del file)\r\n\r\nDati alunno non correttamente compilati.23",
       "Alunno ROSSI ANNA (riga 1 del file)\r\nDati alunno non correttamente compilati.23\r\n", ""},
      {"a line ending in a field of breaks still has its fields", Pupil().Line() + "\t\x0B\n", "",
       "Alunno ROSSI ANNA\r\n", kWorkedLine + "\r\n"},
  };
  for (const Case& c : cases) {
    ProgramDir dir;
    const auto result = RunSurvey(dir, Export({c.line}));
    const auto notices = result.desktop.Notices();
    if (c.notice.empty()) {
      EXPECT_TRUE(notices.empty()) << c.what;
    } else {
      ASSERT_EQ(notices.size(), 1u) << c.what;
      EXPECT_EQ(notices[0].text, c.notice) << c.what;
    }
    EXPECT_EQ(result.desktop.boxes.size(), notices.size()) << c.what;
    EXPECT_EQ(result.desktop.text, c.entry + frame::SummaryLine(result.list) + Completion(dir))
        << c.what;
    std::size_t entries = 0;
    for (std::size_t at = 0; (at = c.entry.find("Alunno ", at)) != std::string::npos; ++at) {
      if (at == 0 || c.entry[at - 1] == '\n') ++entries;
    }
    EXPECT_EQ(result.list.entries, entries) << c.what;
    EXPECT_EQ(result.list.entriesWithMessages, c.notice.empty() ? 0u : 1u) << c.what;
    EXPECT_EQ(dir.Read("Alunni.TXT"), kHeader + c.documentLines) << c.what;
    EXPECT_EQ(result.exitStatus, frame::kExitDocument) << c.what;
  }
}

TEST(SurveyRun, ShortLinesTakeNoPartInSitesKindOrNames) {
  ProgramDir dir;
  // The short lines sort first; the first pupil that counts is of kind F at school AAIS00000X.
  const auto result = RunSurvey(
      dir, Export({Pupil().Set(kSchoolCode, "AAAA00000X").Set(kPupilState, "I").Keep(20).Line(),
                   Pupil().Set(kSchoolCode, "AAIS00000X").Keep(1).Line(), Pupil().Line()}));
  EXPECT_EQ(result.exitStatus, frame::kExitDocument);
  EXPECT_EQ(result.desktop.Notices().size(), 2u);
  EXPECT_EQ(dir.Read("Alunni-AAIS00000X-2011-03-09-F.txt"), kHeader + kWorkedLine + "\r\n");
}

TEST(SurveyRun, KindIDocumentGivesSectionLettersInProcessingOrder) {
  ProgramDir dir;
  const auto enrolled = [](std::string year, std::string section) {
    return Pupil()
        .Set(kPupilState, "Iscritto")
        .Set(kSchoolOutcome, "")
        .Set(kClassYear, std::move(year))
        .Set(kSection, std::move(section));
  };
  // Sorted by class year, the classes come as 1A, 1A, 1B, 2A: letters A, A, B, C. A pupil of
  // another state still gets a letter; an empty section is filled in before its key is taken.
  const auto result = RunSurvey(
      dir, Export({enrolled("2", "A").Line(), enrolled("1", "B").Line(),
                   enrolled("1", "A").Set(kFirstName, "Bice").Line(), enrolled("1", "").Line(),
                   enrolled("3", "Z")
                       .Set(kPupilState, "Frequentante")
                       .Set(kSchoolOutcome, "Positivo")
                       .Line()}));
  const std::string line =
      "|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|I|2|200|| | | "
      "|\r\n";
  const std::string document =
      kHeader + "AAIS00000X|2009|1|A" + line +
      "AAIS00000X|2009|1|A|XXXXXX00X00X000X|ROSSI|BICE|F|A000|05/03/1996||A000|RM|VIA ROMA "
      "1|00100|I|2|200|| | | |\r\n" +
      "AAIS00000X|2009|1|B" + line + "AAIS00000X|2009|2|C" + line +
      "AAIS00000X|2009|3|D|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA "
      "1|00100|F|1|200|| | | |\r\n";
  EXPECT_EQ(dir.Read("Alunni.TXT"), document);
  EXPECT_EQ(dir.Read("Alunni-AAIS00000X-2011-03-09-I.txt"), document);
  EXPECT_TRUE(result.desktop.boxes.empty());
}

TEST(SurveyRun, KindFDocumentWritesSectionAndSuffixOfNewlyEnrolledPupils) {
  ProgramDir dir;
  // The first pupil makes the document kind F; the later newly enrolled ones keep their own
  // section, after the defaults: a classical high school always starts at 1A.
  const auto result = RunSurvey(dir, Export({Pupil().Set(kClassYear, "1").Line(),
                                             Pupil()
                                                 .Set(kClassYear, "2")
                                                 .Set(kSection, "")
                                                 .Set(kSectionSuffix, "Bis")
                                                 .Set(kPupilState, "Iscritto")
                                                 .Line(),
                                             Pupil()
                                                 .Set(kClassYear, "3")
                                                 .Set(kSection, "C")
                                                 .Set(kSectionSuffix, "1")
                                                 .Set(kPupilState, "Iscritto")
                                                 .Set(kSchoolType, "Liceo classico")
                                                 .Line()}));
  const std::string tail = "|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|";
  EXPECT_EQ(dir.Read("Alunni-AAIS00000X-2011-03-09-F.txt"),
            kHeader + "AAIS00000X|2009|1|B" + tail + "00100|F|1|200|| | | |\r\n" +
                "AAIS00000X|2009|2|ABIS" + tail + "00100|I|1|200|| | | |\r\n" +
                "AAIS00000X|2009|1|A1" + tail + "00100|I|1|200|| | | |\r\n");
  EXPECT_TRUE(result.desktop.boxes.empty());
}

TEST(SurveyRun, KindIDocumentOutOfLettersEndsBeforeThatPupilsLine) {
  ProgramDir dir;
  std::vector<std::string> lines;
  for (int i = 0; i < 191; ++i) {
    char section[8];
    std::snprintf(section, sizeof section, "S%03d", i);
    lines.push_back(Pupil().Set(kPupilState, "I").Set(kSection, section).Line());
  }
  const auto result = RunSurvey(dir, Export(lines));
  EXPECT_EQ(result.exitStatus, frame::kExitFailed);
  EXPECT_FALSE(result.desktop.buttonEnabled);
  ASSERT_EQ(result.desktop.boxes.size(), 1u);
  EXPECT_EQ(result.desktop.boxes[0].title, "section_survey");
  EXPECT_NE(result.desktop.boxes[0].text.find("'S190'"), std::string::npos);
  EXPECT_EQ(result.desktop.text.find("Generazione"), std::string::npos);
  const std::string working = dir.Read(kWorkingFile);
  EXPECT_EQ(std::count(working.begin(), working.end(), '\n'), 191);  // header and 190 pupils
  EXPECT_NE(working.find("|3|\xFF|"), std::string::npos);
  EXPECT_FALSE(dir.Has("Alunni.TXT"));
}

TEST(SurveyRun, SeveralSitesLeaveNoDocumentAndKeepThoseOfEarlierRuns) {
  ProgramDir dir;
  dir.Write("Alunni.TXT", "earlier final\r\n");
  dir.Write("Alunni-BBIS00000X-2011-03-09-F.txt", "earlier archive\r\n");
  const std::string exportBytes =
      Export({Pupil().Line(), Pupil().Set(kSchoolCode, "BBIS00000X").Line()});
  const auto result = RunSurvey(dir, exportBytes);
  EXPECT_EQ(result.exitStatus, frame::kExitSeveralSites);
  EXPECT_TRUE(result.desktop.buttonEnabled);
  EXPECT_EQ(result.desktop.text,
            "Alunno ROSSI ANNA\r\nAlunno ROSSI ANNA\r\n"
            "Riepilogo: 2 alunni elencati, 0 con problemi, 0 righe non considerate.\r\n" +
                kSeveralSitesWarning);
  EXPECT_EQ(dir.Files(), (Files{{"export1.tab", exportBytes},
                                {"Alunni.TXT", "earlier final\r\n"},
                                {"Alunni-BBIS00000X-2011-03-09-F.txt", "earlier archive\r\n"}}));
}

TEST(SurveyRun, ASecondRunOfTheDayReplacesTheFinalCopyAndTheArchive) {
  ProgramDir dir;
  dir.Write("Alunni.TXT", "earlier final\r\n");
  dir.Write("Alunni-AAIS00000X-2011-03-09-F.txt", "earlier archive\r\n");
  dir.Write("Alunni-AAIS00000X-2011-03-08-F.txt", "day before\r\n");
  const std::string exportBytes = Export({Pupil().Line()});
  const auto result = RunSurvey(dir, exportBytes);
  EXPECT_EQ(result.exitStatus, frame::kExitDocument);
  const std::string document = kHeader + kWorkedLine + "\r\n";
  EXPECT_EQ(dir.Files(), (Files{{"export1.tab", exportBytes},
                                {"Alunni.TXT", document},
                                {"Alunni-AAIS00000X-2011-03-09-F.txt", document},
                                {"Alunni-AAIS00000X-2011-03-08-F.txt", "day before\r\n"}}));
}

TEST(SurveyRun, SchoolCodeThatCannotNameAFileEndsTheRunBeforeTheCopy) {
  for (const std::string code :
       {"AA/S00000X", "AA:S00000X", "AA\"S0000*X", "AA\x01S00000X", "..\\..\\ETC0"}) {
    ProgramDir dir;
    dir.Write("Alunni.TXT", "earlier final\r\n");
    const auto result = RunSurvey(dir, Export({Pupil().Set(kSchoolCode, code).Line()}));
    EXPECT_EQ(result.exitStatus, frame::kExitFailed) << code;
    ASSERT_EQ(result.desktop.boxes.size(), 1u) << code;
    EXPECT_EQ(result.desktop.boxes[0].title, "section_survey");
    EXPECT_NE(result.desktop.boxes[0].text.find("codice meccanografico della scuola"),
              std::string::npos)
        << result.desktop.boxes[0].text;
    EXPECT_EQ(dir.Read("Alunni.TXT"), "earlier final\r\n") << code;
    EXPECT_EQ(dir.Files().size(), 3u) << code;  // export, earlier final, working document
    EXPECT_TRUE(dir.Has(kWorkingFile)) << code;
  }
  // A code too long for a file name is refused before the copy as well.
  ProgramDir longCode;
  longCode.Write("Alunni.TXT", "earlier final\r\n");
  const auto refused =
      RunSurvey(longCode, Export({Pupil().Set(kSchoolCode, std::string(300, 'A')).Line()}));
  EXPECT_EQ(refused.exitStatus, frame::kExitFailed);
  EXPECT_NE(refused.desktop.boxes.back().text.find("troppo lungo"), std::string::npos);
  EXPECT_EQ(longCode.Read("Alunni.TXT"), "earlier final\r\n");
  // The site rule is looked at first: such a code among several sites gives the warning.
  ProgramDir dir;
  const auto result =
      RunSurvey(dir, Export({Pupil().Line(), Pupil().Set(kSchoolCode, "BB/S00000X").Line()}));
  EXPECT_EQ(result.exitStatus, frame::kExitSeveralSites);
}

TEST(SurveyRun, BytesOfAnyValueAndHugeFieldsAreCarriedWithoutHarm) {
  ProgramDir dir;
  const std::string huge(200000, 'x');
  const std::string exportBytes = Export(
      {Pupil()
           .Set(kSurname, std::string("d\0\xE0\x80\xFF", 5))
           .Set(kFirstName, huge)
           .Set(kResidenceAddress, huge)
           .Set(kFullName, std::string("d\0\xE0", 3) + " " + huge)
           .Set(kSchoolType, huge)
           .Line(),
       Pupil().Set(kSchoolCode, "AAIS00000\xE8").Set(kBirthDate, huge).Set(kSex, "").Line()});
  const auto result = RunSurvey(dir, exportBytes);
  EXPECT_EQ(result.exitStatus, frame::kExitSeveralSites);
  EXPECT_EQ(result.desktop.Notices().size(), 1u);
  EXPECT_EQ(result.desktop.text.substr(0, 12), std::string("Alunno D\0\xC0 XX", 12));

  ProgramDir single;
  const auto alone = RunSurvey(
      single,
      Export(
          {Pupil().Set(kSurname, std::string("d\0\xE0\x80\xFF", 5)).Set(kFirstName, huge).Line()}));
  EXPECT_EQ(alone.exitStatus, frame::kExitDocument);
  EXPECT_EQ(single.Read("Alunni.TXT"),
            kHeader + "AAIS00000X|2009|3|B|XXXXXX00X00X000X|" + std::string("D\0\xC0\x80\x9F", 5) +
                "|" + std::string(30, 'X') +
                "|F|A000|05/03/1996||A000|RM|VIA ROMA 1|00100|F|1|200|| | | |\r\n");
}

TEST(SurveyRun, SchoolCodeWithAccentedLetterNamesTheArchiveInUtf8) {
  ProgramDir dir;
  const auto result = RunSurvey(dir, Export({Pupil().Set(kSchoolCode, "AAIS0000\xE8x").Line()}));
  EXPECT_EQ(result.exitStatus, frame::kExitDocument);
  EXPECT_TRUE(dir.Has("Alunni-AAIS0000\xC3\x88X-2011-03-09-F.txt"));
}

}  // namespace
}  // namespace section_survey
