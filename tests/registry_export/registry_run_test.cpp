// The names of the registry document, and whole runs of the program against the recording
// desktop, in a fresh program directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "faulty_file_system.h"
#include "program_dir.h"
#include "registry_fixture.h"
#include "registry_run.h"
#include "run_failure.h"
#include "run_harness.h"
#include "text_1252.h"

namespace registry_export {
namespace {

using frame::ConverterSession;
using frame::testing::FaultyFileSystem;
using frame::testing::FileCall;
using frame::testing::kTestStamp;
using frame::testing::ProgramDir;
using frame::testing::RecordedBox;
using frame::testing::RunOnce;
using testing::Export;
using testing::GoodLine;

// The working document's name comes from kTestStamp, the stamp RunOnce uses when none is given; it
// is left only by a run that ends before the renaming.
const std::string kWorking = "ARSIS-2011-03-09-08-05-07.txt";
// The good record's school year 2009 goes through NextYear to 2010. The extension is upper case
// here and lower case in the archive name.
const std::string kFinal = "ARSIS_2010_TOIS05300P.TXT";
const std::string kArchive = "ARSIS_2010_TOIS05300P_2011-03-09-08-05-07.txt";
// The good record converted: its 26 values, each framed in '#' and separated by commas, then the
// run date 20110309 taken from the stamp, then CR LF.
const std::string kGoodDocumentLine =
    "#TOIS05300P#,#RSSMRA96C05L219K#,#ROSSI#,#MARIO#,#M#,#19960305#,#L219#,##,#100#,"
    "#VIA GARIBALDI 12#,#L219#,#10122#,##,##,##,#000000#,##,##,##,#3#,#A#,#I#,##,##,##,##,"
    "#20110309#\r\n";
// Appended to the text of every error box of an ended run. The byte after "gi" is a Windows-1252
// letter, as in every text the operator reads.
const std::string kInterrupted =
    "\r\n\r\nElaborazione interrotta: i file gi\xE0 scritti restano come sono.";

// Full path of a file in the program directory, written the way the messages quote it.
std::string PathIn(const ProgramDir& dir, const std::string& name) {
  return (dir.path() / name).string();
}

// Text that closes the message area after a completed run, quoting the final document's full path.
std::string Completion(const ProgramDir& dir, const std::string& finalName) {
  return "Generazione documento '" + PathIn(dir, finalName) +
         "' completata.\r\nPremi il pulsante 'Continua' per terminare.";
}

// What an ended run must show: one error box, last, titled with the program's name; no
// completion text; the button never enabled.
void ExpectRunEndedWith(const frame::testing::RunResult& result, const std::string& boxText) {
  // The export was found and read, so the run got past loading even when it ends with an error.
  EXPECT_TRUE(result.loaded);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.state, ConverterSession::State::kEnded);
  // The button the completion text asks the operator to press stays disabled.
  EXPECT_FALSE(result.desktop.buttonEnabled);
  // ASSERT so that back() below is never taken on an empty list.
  ASSERT_FALSE(result.desktop.boxes.empty());
  EXPECT_EQ(result.desktop.boxes.back().title, "registry_export");
  // The specific message comes first and the interruption sentence follows it.
  EXPECT_EQ(result.desktop.boxes.back().text, boxText + kInterrupted);
  EXPECT_EQ(result.desktop.text.find("Generazione documento"), std::string::npos);
}

// NextYear accepts only decimal digits, with no sign, blank, dot, slash or NUL. Leading zeros are
// allowed and the length has no limit: 26 nines give 1 followed by 26 zeros, so the year is not
// limited to a machine integer.
TEST(RegistryNextYear, TheWholeTextMustBeAWholeNumber) {
  struct {
    std::string schoolYear;
    std::optional<std::string> next;
  } const cases[] = {
      {"2009", "2010"},
      {"02009", "2010"},
      {"1999", "2000"},
      {"9999", "10000"},
      {"0", "1"},
      {"000", "1"},
      {"99999999999999999999999999", "100000000000000000000000000"},
      {"", std::nullopt},
      {"2009/2010", std::nullopt},
      {"2009.0", std::nullopt},
      {"-1", std::nullopt},
      {"+2009", std::nullopt},
      {"20O9", std::nullopt},
      {"2009 ", std::nullopt},
      {std::string("20\0"
                   "09",
                   5),
       std::nullopt},
  };
  // Streaming the input names the failing case in the report.
  for (const auto& c : cases) EXPECT_EQ(NextYear(c.schoolYear), c.next) << c.schoolYear;
}

TEST(RegistryDocumentNames, FinalAndArchiveCarryYearCodeAndStamp) {
  // The final name starts with a backslash. An empty school code still keeps the underscore on
  // each side.
  EXPECT_EQ(FinalDocumentLiteral("2010", "TOIS05300P"), "\\ARSIS_2010_TOIS05300P.TXT");
  EXPECT_EQ(FinalDocumentLiteral("2010", ""), "\\ARSIS_2010_.TXT");
  // The stamp fields are year, month, day, hour, minute and second, each padded with zeros, so
  // second 0 is written "00".
  EXPECT_EQ(ArchiveDocumentLiteral("2010", "TOIS05300P", {2010, 6, 15, 10, 30, 0}),
            "\\ARSIS_2010_TOIS05300P_2010-06-15-10-30-00.txt");
  EXPECT_EQ(ArchiveDocumentLiteral("2010", "", frame::testing::kTestStamp),
            "\\ARSIS_2010__2011-03-09-08-05-07.txt");
}

TEST(RegistryDocumentNames, UnusableSchoolYearIsQuotedReadably) {
  // Returns the failure's text, or "no failure" when nothing is thrown, so a missing throw shows
  // up as a mismatch.
  const auto textFor = [](std::string_view year) {
    try {
      ThrowUnusableSchoolYear(year, "/scuola/ARSIS-2011-03-09-08-05-07.txt");
    } catch (const frame::RunFailure& failure) {
      EXPECT_EQ(failure.kind(), frame::FailureKind::kInvalidData);
      return failure.text();
    }
    return std::string("no failure");
  };
  // An empty year is reported as missing ("manca") rather than as not a whole number.
  EXPECT_EQ(textFor(""),
            "L'anno scolastico dell'ultimo alunno del file ('') manca: il nome del documento "
            "non pu\xF2 essere formato. Il documento resta in "
            "'/scuola/ARSIS-2011-03-09-08-05-07.txt'.");
  EXPECT_EQ(textFor("2009/2010"),
            "L'anno scolastico dell'ultimo alunno del file ('2009/2010') non \xE8 un numero "
            "intero: il nome del documento non pu\xF2 essere formato. Il documento resta in "
            "'/scuola/ARSIS-2011-03-09-08-05-07.txt'.");
  // Control bytes would garble the box; a page-long field would bury the sentence.
  const std::string shown = textFor(std::string("20\n0\0"
                                                "9",
                                                6) +
                                    std::string(100, '9'));
  // The input is 6 bytes plus 100 nines, 106 in all. Newline and NUL become '?', and the quote
  // stops after 60 characters (the 6 bytes and 54 nines) and ends with "...".
  EXPECT_NE(shown.find("('20?0?9" + std::string(54, '9') + "...')"), std::string::npos) << shown;
}

TEST(RegistryRun, WorkedExampleToTheByte) {
  ProgramDir dir;
  const std::string exportText = Export({
      GoodLine(),
      GoodLine({{0, "TOIS05300"}, {2, ""}, {3, "Bianchi Giulia"}, {4, "Bianchi"}, {5, "Giulia"}}),
      "",
      GoodLine({{3, "Verdi Anna"}, {4, "Verdi"}, {5, "Anna"}}) + "\t",
      "TOIS05300P\t2009\tX\tNeri Luca",
      GoodLine({{3, "Greco Francesca"}, {4, ""}, {5, "Francesca"}}),
  });
  dir.Write("export2.tab", exportText);

  // Without a stamp, RunOnce uses kTestStamp, so the names and the date are those of the
  // constants.
  const auto result = RunOnce(kProgram, dir.path());

  // Only records with 29 tabs give a document line. A value that fails its check is dropped from
  // that line, so Bianchi's line loses two values and Greco's loses one.
  const std::string document =
      kGoodDocumentLine +
      // The school code and the tax code are left out: 25 values.
      "#BIANCHI#,#GIULIA#,#M#,#19960305#,#L219#,##,#100#,#VIA GARIBALDI 12#,#L219#,#10122#,##,"
      "##,##,#000000#,##,##,##,#3#,#A#,#I#,##,##,##,##,#20110309#\r\n"
      // 26 values: the surname is left out and everything after it moves forward.
      "#TOIS05300P#,#RSSMRA96C05L219K#,#FRANCESCA#,#M#,#19960305#,#L219#,##,#100#,"
      "#VIA GARIBALDI 12#,#L219#,#10122#,##,##,##,#000000#,##,##,##,#3#,#A#,#I#,##,##,##,##,"
      "#20110309#\r\n";
  const std::string entries =
      "Alunno ROSSI MARIO\r\n"
      "Alunno BIANCHI GIULIA\r\n"
      "Lunghezza codice meccanografico scuola (TOIS05300) errata.\r\n"
      "Codice fiscale assente.\r\n"
      "Alunno VERDI ANNA (riga 4 del file)\r\n"
      "Dati alunno non correttamente compilati.30\r\n"
      "Alunno NERI LUCA (riga 5 del file)\r\n"
      "Dati alunno non correttamente compilati.3\r\n"
      "Alunno GRECO FRANCESCA\r\n"
      "Cognome alunno assente.\r\n";
  // A notice is shown for each record with a problem, and none for Rossi. Greco's notice adds a
  // request to split surname and first name, which the entry list leaves out.
  const std::vector<RecordedBox> notices = {
      {"Alunno BIANCHI GIULIA\r\n\r\n"
       "Lunghezza codice meccanografico scuola (TOIS05300) errata.\r\n"
       "Codice fiscale assente.",
       "ATTENZIONE!"},
      {"Alunno VERDI ANNA (riga 4 del file)\r\n\r\nDati alunno non correttamente compilati.30",
       "ATTENZIONE!"},
      {"Alunno NERI LUCA (riga 5 del file)\r\n\r\nDati alunno non correttamente compilati.3",
       "ATTENZIONE!"},
      {"Alunno GRECO FRANCESCA con cognome e nome da separare correttamente\r\n\r\n"
       "Cognome alunno assente.",
       "ATTENZIONE!"},
  };

  EXPECT_TRUE(result.loaded);
  EXPECT_EQ(result.exitStatus, 0);
  // Every record was reported, including the short ones, and the documents were named, so the
  // session is done.
  EXPECT_EQ(result.state, ConverterSession::State::kDone);
  EXPECT_TRUE(result.desktop.buttonEnabled);
  EXPECT_TRUE(result.desktop.caretAtEnd);
  // The summary counts every entry, the short lines' too; the clipboard keeps the entries only.
  EXPECT_EQ(result.desktop.text,
            entries + "Riepilogo: 5 alunni elencati, 4 con problemi, 0 righe non considerate.\r\n" +
                Completion(dir, kFinal));
  // The clipboard holds the entries without the summary or the completion text.
  EXPECT_TRUE(result.desktop.clipboardSet);
  EXPECT_EQ(result.desktop.clipboard, entries);
  // ASSERT so that the loop never indexes past the recorded boxes.
  ASSERT_EQ(result.desktop.boxes.size(), notices.size());
  for (std::size_t i = 0; i < notices.size(); ++i) {
    EXPECT_EQ(result.desktop.boxes[i].text, notices[i].text) << i;
    EXPECT_EQ(result.desktop.boxes[i].title, notices[i].title) << i;
  }
  // The working document is gone; the final document and the archive hold the same bytes.
  const std::map<std::string, std::string> files = {
      {"export2.tab", exportText}, {kFinal, document}, {kArchive, document}};
  EXPECT_EQ(dir.Files(), files);
}

// A naming case: the export, the stamp, and the final and archive names the run must produce in
// UTF-8.
struct NamingCase {
  const char* name;
  std::string exportText;
  frame::RunStamp stamp;
  std::string finalName;
  std::string archiveName;
};

// Gives each parameterized case its readable name in the test output.
void PrintTo(const NamingCase& c, std::ostream* os) {
  *os << c.name;
}

class RegistryNaming : public ::testing::TestWithParam<NamingCase> {};

// Each case puts the deciding record last, since only the last record names both documents.
TEST_P(RegistryNaming, TheLastRecordNamesBothDocuments) {
  const NamingCase& c = GetParam();
  ProgramDir dir;
  dir.Write("export2.tab", c.exportText);

  // The stamp goes only into the archive name; the final name does not carry it.
  const auto result = RunOnce(kProgram, dir.path(), c.stamp);

  EXPECT_EQ(result.exitStatus, 0);
  // The message area shows the name in Windows-1252, as every text the operator reads.
  const std::string shownName = frame::Utf8To1252(c.finalName);
  // ends_with, because the entries come before the completion text.
  EXPECT_TRUE(result.desktop.text.ends_with(Completion(dir, shownName))) << result.desktop.text;
  const auto files = dir.Files();
  // Export, final document and archive only: the working name has been renamed away.
  ASSERT_EQ(files.size(), 3u);
  ASSERT_EQ(files.count(c.finalName), 1u);
  ASSERT_EQ(files.count(c.archiveName), 1u);
  // The final document is a copy of the archive.
  EXPECT_EQ(files.at(c.finalName), files.at(c.archiveName));
}

// Later records win over earlier ones. A short last record still gives year 2012 to 2013. Empty
// trailing lines are skipped. An empty code leaves a double underscore. A Windows-1252 code is
// upper-cased and written into the file name as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryNaming,
    ::testing::Values(NamingCase{"school_year_2009_gives_2010", Export({GoodLine()}), kTestStamp,
                                 kFinal, kArchive},
                      NamingCase{"archive_carries_the_run_stamp", Export({GoodLine()}),
                                 frame::RunStamp{2010, 6, 15, 10, 30, 0}, kFinal,
                                 "ARSIS_2010_TOIS05300P_2010-06-15-10-30-00.txt"},
                      NamingCase{"earlier_schools_and_years_do_not_count",
                                 Export({GoodLine({{0, "RMIS00100B"}, {1, "2011"}}),
                                         GoodLine({{0, "MIIS02200C"}, {1, "2008"}})}),
                                 kTestStamp, "ARSIS_2009_MIIS02200C.TXT",
                                 "ARSIS_2009_MIIS02200C_2011-03-09-08-05-07.txt"},
                      NamingCase{"a_short_last_record_still_names_it",
                                 Export({GoodLine(), "TOIS09900X\t2012\tX"}), kTestStamp,
                                 "ARSIS_2013_TOIS09900X.TXT",
                                 "ARSIS_2013_TOIS09900X_2011-03-09-08-05-07.txt"},
                      NamingCase{"empty_lines_after_the_last_record_do_not_count",
                                 GoodLine() + "\r\n\r\n\r\n", kTestStamp, kFinal, kArchive},
                      NamingCase{"empty_school_code_keeps_both_underscores",
                                 Export({GoodLine({{0, ""}})}), kTestStamp, "ARSIS_2010_.TXT",
                                 "ARSIS_2010__2011-03-09-08-05-07.txt"},
                      NamingCase{"accented_code_upper_cased_and_named_in_utf8",
                                 Export({GoodLine({{0, "tois0530\xE8"}, {1, "02009"}})}),
                                 kTestStamp, "ARSIS_2010_TOIS0530\xC3\x88.TXT",
                                 "ARSIS_2010_TOIS0530\xC3\x88_2011-03-09-08-05-07.txt"}));

// An export with no record must still leave the working document, empty, and name it in the box.
TEST(RegistryRun, ExportWithoutPupilsSaysSoAndKeepsTheWorkingDocument) {
  // An empty file and a file of blank lines both count as holding no pupil.
  for (const std::string exportText : {"", "\r\n\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(exportText));
    ProgramDir dir;
    dir.Write("export2.tab", exportText);

    const auto result = RunOnce(kProgram, dir.path());

    ExpectRunEndedWith(result, "Il file '" + PathIn(dir, "export2.tab") +
                                   "' non contiene alcun alunno: il nome del documento non "
                                   "pu\xF2 essere formato. Il documento resta in '" +
                                   PathIn(dir, kWorking) + "'.");
    // No record means no entry lines, yet the clipboard is still set, to empty text.
    EXPECT_EQ(result.desktop.text, "");
    EXPECT_TRUE(result.desktop.clipboardSet);
    // The working document exists and is empty; no final document or archive is made.
    const std::map<std::string, std::string> files = {{"export2.tab", exportText}, {kWorking, ""}};
    EXPECT_EQ(dir.Files(), files);
  }
}

// The year of the last record alone decides; the records already written stay in the working
// document.
TEST(RegistryRun, UnusableSchoolYearEndsTheRunWithTheDocumentUnderItsWorkingName) {
  struct {
    const char* name;
    std::string exportText;
    std::string quoted;
    std::string problem;
    std::string document;
    std::string entries;
  } const cases[] = {
      {"last_year_missing", Export({GoodLine(), GoodLine({{1, ""}})}), "''", "manca",
       kGoodDocumentLine + kGoodDocumentLine,
       "Alunno ROSSI MARIO\r\nAlunno ROSSI MARIO\r\nAnno scolastico assente.\r\n"},
      {"last_year_written_as_a_span", Export({GoodLine({{1, "2009/2010"}})}), "'2009/2010'",
       "non \xE8 un numero intero", kGoodDocumentLine, "Alunno ROSSI MARIO\r\n"},
      {"short_last_record_without_year", Export({GoodLine(), "TOIS05300P"}), "''", "manca",
       kGoodDocumentLine,
       "Alunno ROSSI MARIO\r\nAlunno (riga 2 del file)\r\nDati alunno non correttamente "
       "compilati.0\r\n"},
  };
  // In every case the earlier records are converted and reported before the run ends on the last
  // one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    dir.Write("export2.tab", c.exportText);

    const auto result = RunOnce(kProgram, dir.path());

    // The box quotes the year as found and says either that it is missing or that it is not a
    // whole number.
    ExpectRunEndedWith(result, "L'anno scolastico dell'ultimo alunno del file (" + c.quoted + ") " +
                                   c.problem +
                                   ": il nome del documento non pu\xF2 essere formato. Il "
                                   "documento resta in '" +
                                   PathIn(dir, kWorking) + "'.");
    // The school year is not among the document's values, so a record without one is still
    // converted; in the first case, only "Anno scolastico assente." marks it.
    EXPECT_EQ(result.desktop.text, c.entries);
    EXPECT_TRUE(result.desktop.clipboardSet);
    EXPECT_EQ(result.desktop.clipboard, c.entries);
    // Only the export and the working document remain.
    const std::map<std::string, std::string> files = {{"export2.tab", c.exportText},
                                                      {kWorking, c.document}};
    EXPECT_EQ(dir.Files(), files);
  }
}

// A code holding a path separator, a character a Windows file name refuses, or a control byte ends
// the run before any copy.
TEST(RegistryRun, SchoolCodeThatCannotStandInAFileNameEndsTheRunBeforeTheCopy) {
  struct {
    std::string code;
    std::string shown;
  } const cases[] = {
      {"../../EVIL", "../../EVIL"},    {"TOIS\\5300P", "TOIS\\5300P"},
      {"TOIS:5300P", "TOIS:5300P"},    {"TO*S?5300\"", "TO*S?5300\""},
      {"TO\x01S05300P", "TO?S05300P"}, {std::string("TO\0S05300P", 10), "TO?S05300P"},
  };
  // Control bytes and NUL are shown as '?' in the box, as the cases' second strings give.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ProgramDir dir;
    // The bad code goes in the last record, because that record names the documents.
    const std::string exportText = Export({GoodLine(), GoodLine({{0, c.code}})});
    dir.Write("export2.tab", exportText);

    const auto result = RunOnce(kProgram, dir.path());

    ExpectRunEndedWith(
        result, "Il codice meccanografico della scuola '" + c.shown +
                    "' contiene caratteri che non possono stare nel nome di un file (/ \\ : * ? "
                    "\" < > | o caratteri di controllo): il documento non pu\xF2 essere "
                    "nominato. Correggere il dato e ripetere.");
    // Only the export and the working document remain; nothing was copied or renamed.
    const auto files = dir.Files();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files.count(kWorking), 1u);
    // "../../EVIL" must not put a file two directories above the program directory.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path().parent_path() / "EVIL.TXT"));
  }
}

// A name too long for the file system would fail only at the rename, after the copy had
// replaced an earlier final document; such a name is refused before the copy.
TEST(RegistryRun, SchoolCodeTooLongForAFileNameEndsTheRunBeforeTheCopy) {
  // The check is on the archive name, the longer of the two, and counts bytes in the file system's
  // encoding.
  struct {
    const char* name;
    std::string code;  // as exported, Windows-1252
    std::string year;
    std::string archiveStart;  // the first 60 characters of the archive name, Windows-1252
    std::size_t archiveBytes;  // its length in the file system's encoding
  } const cases[] = {
      {"ascii", std::string(221, 'S'), "2009", "ARSIS_2010_" + std::string(49, 'S'), 256},
      // 120 accented capitals are 120 bytes in the export but 240 in the file name.
      {"accented", std::string(120, '\xC8'), "2009", "ARSIS_2010_" + std::string(49, '\xC8'), 275},
      {"digits_of_a_huge_year", "TOIS05300P", std::string(230, '9'),
       "ARSIS_1" + std::string(53, '0'), 272},
  };
  // Worked sizes: "ARSIS_2010_" is 11, the stamp part "_2011-03-09-08-05-07.txt" is 24. 221 S give
  // 11+221+24=256. 120 accented letters of 2 bytes give 11+240+24=275. 230 nines give a 231-digit
  // year: 6+231+1+10+24=272.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    dir.Write("export2.tab", Export({GoodLine({{0, c.code}, {1, c.year}})}));
    // FaultyFileSystem counts the file calls, so the test can prove that no copy or rename was
    // tried.
    FaultyFileSystem files;

    const auto result = RunOnce(kProgram, dir.path(), kTestStamp, &files);

    // The quoted start of the name is 60 characters followed by "...", the same limit as the year
    // quote.
    ExpectRunEndedWith(result, "Il nome del documento '" + c.archiveStart +
                                   "...' sarebbe troppo lungo per un file (" +
                                   std::to_string(c.archiveBytes) +
                                   " caratteri, al massimo 255): correggere il dato nel file di "
                                   "esportazione e ripetere.");
    EXPECT_EQ(files.Calls(FileCall::kCopy) + files.Calls(FileCall::kRename), 0);
    // Only the export and the working document remain.
    EXPECT_EQ(dir.Files().size(), 2u);
  }
  // The longest code that still fits names both documents.
  ProgramDir dir;
  // 220 S give 11+220+24=255 bytes, exactly the maximum, so the run completes.
  dir.Write("export2.tab", Export({GoodLine({{0, std::string(220, 'S')}})}));
  EXPECT_EQ(RunOnce(kProgram, dir.path()).exitStatus, 0);
  EXPECT_TRUE(dir.Has("ARSIS_2010_" + std::string(220, 'S') + "_2011-03-09-08-05-07.txt"));
}

// A failing file operation ends the run through the one failure path and leaves an earlier
// final document whole.
TEST(RegistryRun, FileFailuresEndTheRunAndKeepWhatWasWritten) {
  // Stands for a final document left by an earlier run; every case must leave it as it was.
  const std::string earlier = "DOCUMENTO DI UNA CORSA PRECEDENTE\r\n";
  // The second record has no tax code, so its document line lacks that value and its entry reports
  // it.
  const std::string secondLine = GoodLine({{2, ""}});
  const std::string exportText = Export({GoodLine(), secondLine});
  const std::string document =
      kGoodDocumentLine +
      "#TOIS05300P#,#ROSSI#,#MARIO#,#M#,#19960305#,#L219#,##,#100#,#VIA GARIBALDI 12#,#L219#,"
      "#10122#,##,##,##,#000000#,##,##,##,#3#,#A#,#I#,##,##,##,##,#20110309#\r\n";
  const std::string entries =
      "Alunno ROSSI MARIO\r\nAlunno ROSSI MARIO\r\nCodice fiscale assente.\r\n";

  // Each case makes the nth call of one kind fail with the given errno and checks the box, the
  // entries, the clipboard and the files left.
  struct {
    const char* name;
    FileCall call;
    int nth;
    int error;
    std::string boxText;  // with <dir> for the program directory
    std::string entries;
    bool clipboardSet;
    std::map<std::string, std::string> files;  // a working document "*" only has to exist
  } const cases[] = {
      {"read",
       FileCall::kRead,
       1,
       EIO,
       "Impossibile leggere il file '<dir>/export2.tab': errore di lettura o scrittura sul "
       "disco.",
       "",
       false,
       {{kFinal, earlier}}},
      // A read after the opening fails in the middle of the export: the export is read whole
      // before any record, so nothing is reported and nothing made.
      {"read in the middle",
       FileCall::kRead,
       3,
       EIO,
       "Impossibile leggere il file '<dir>/export2.tab': errore di lettura o scrittura sul "
       "disco.",
       "",
       false,
       {{kFinal, earlier}}},
      {"create",
       FileCall::kCreate,
       1,
       EACCES,
       "Impossibile creare il file '<dir>/" + kWorking + "': accesso negato.",
       "",
       false,
       {{kFinal, earlier}}},
      // The second line (its text, then its line end): the first record is reported, the
      // second is not.
      {"write",
       FileCall::kWrite,
       3,
       ENOSPC,
       "Impossibile scrivere il file '<dir>/" + kWorking + "': spazio su disco esaurito.",
       "Alunno ROSSI MARIO\r\n",
       false,
       {{kFinal, earlier}, {kWorking, "*"}}},
      {"close",
       FileCall::kClose,
       1,
       EDQUOT,
       "Impossibile scrivere il file '<dir>/" + kWorking + "': quota del disco esaurita.",
       entries,
       false,
       {{kFinal, earlier}, {kWorking, "*"}}},
      // The document becomes the archive first, then replaces the final document in one
      // step: either failing leaves the earlier final document whole.
      {"rename",
       FileCall::kRename,
       1,
       EACCES,
       "Impossibile rinominare il file '<dir>/" + kWorking + "' in '<dir>/" + kArchive +
           "': accesso negato.",
       entries,
       true,
       {{kFinal, earlier}, {kWorking, document}}},
      {"copy",
       FileCall::kCopy,
       1,
       ENOSPC,
       "Impossibile copiare il file '<dir>/" + kArchive + "' in '<dir>/" + kFinal +
           "': spazio su disco esaurito.",
       entries,
       true,
       // The archive step is undone: the document keeps its working name.
       {{kFinal, earlier}, {kWorking, document}}},
  };
  // Each case starts from a fresh directory that holds the export and the earlier final document.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    dir.Write("export2.tab", exportText);
    dir.Write(kFinal, earlier);
    FaultyFileSystem files;
    files.FailOn(c.call, c.nth, c.error);
    // Limits each read to one good line and its CR LF, so the export takes several reads and a
    // third read can fail partway.
    if (c.call == FileCall::kRead) files.LimitReads(GoodLine().size() + 2);

    const auto result = RunOnce(kProgram, dir.path(), kTestStamp, &files);

    std::string boxText = c.boxText;
    // Replaces each "<dir>" (5 characters) with the directory path; the search starts over after
    // each replacement.
    for (std::size_t at; (at = boxText.find("<dir>")) != std::string::npos;) {
      boxText.replace(at, 5, dir.path().string());
    }
    // The box text maps each errno to its own words: EIO, EACCES, ENOSPC and EDQUOT each have a
    // phrase.
    ExpectRunEndedWith(result, boxText);
    EXPECT_EQ(result.desktop.text, c.entries);
    EXPECT_EQ(result.desktop.clipboardSet, c.clipboardSet);
    // Erasing the export (erase returns 1) leaves only the files the run made or kept.
    auto left = dir.Files();
    EXPECT_EQ(left.erase("export2.tab"), 1u);
    ASSERT_EQ(left.size(), c.files.size());
    for (const auto& [name, bytes] : c.files) {
      ASSERT_EQ(left.count(name), 1u) << name;
      // A write cut short leaves a working document that is only a prefix of the full document, so
      // only a prefix is required.
      if (bytes == "*") {
        EXPECT_TRUE(document.starts_with(left.at(name))) << name;
      } else {
        EXPECT_EQ(left.at(name), bytes) << name;
      }
    }
  }
}

// An archive already named with this second is kept; the run moves its own archive to the next
// free second.
TEST(RegistryRun, ArchiveOfTheSameSecondIsNeverReplaced) {
  ProgramDir dir;
  dir.Write("export2.tab", Export({GoodLine()}));
  dir.Write(kArchive, "ARCHIVIO DELLA PRIMA CORSA\r\n");

  const auto result = RunOnce(kProgram, dir.path());

  // The run of the same second takes the next free one for its archive, and completes.
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(dir.Read(kArchive), "ARCHIVIO DELLA PRIMA CORSA\r\n");
  // One second later, 08-05-08, is the first free archive name.
  EXPECT_EQ(dir.Read("ARSIS_2010_TOIS05300P_2011-03-09-08-05-08.txt"), kGoodDocumentLine);
  EXPECT_EQ(dir.Read(kFinal), kGoodDocumentLine);
  // The working document was renamed, so the run completed as usual.
  EXPECT_FALSE(dir.Has(kWorking));
}

// Two runs one second apart: the second replaces the final document and leaves the first archive
// in place.
TEST(RegistryRun, LaterRunReplacesTheFinalDocumentAndAddsAnArchive) {
  ProgramDir dir;
  dir.Write("export2.tab", Export({GoodLine()}));
  // The first run uses kTestStamp; the second passes a stamp one second later so its archive gets
  // a name of its own.
  ASSERT_EQ(RunOnce(kProgram, dir.path()).exitStatus, 0);
  dir.Write("export2.tab", Export({GoodLine(), GoodLine()}));
  const frame::RunStamp later{2011, 3, 9, 8, 5, 8};
  ASSERT_EQ(RunOnce(kProgram, dir.path(), later).exitStatus, 0);

  EXPECT_EQ(dir.Read(kFinal), kGoodDocumentLine + kGoodDocumentLine);
  EXPECT_EQ(dir.Read(kArchive), kGoodDocumentLine);
  EXPECT_EQ(dir.Read("ARSIS_2010_TOIS05300P_2011-03-09-08-05-08.txt"),
            kGoodDocumentLine + kGoodDocumentLine);
  // Export, final document and two archives.
  EXPECT_EQ(dir.Files().size(), 4u);
}

// Without the export, nothing is loaded and no file is created, not even the working document.
TEST(RegistryRun, MissingExportWritesNothing) {
  ProgramDir dir;
  const auto result = RunOnce(kProgram, dir.path());
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(result.exitStatus, 1);
  // A single box, with no interruption sentence appended.
  ASSERT_EQ(result.desktop.boxes.size(), 1u);
  EXPECT_EQ(result.desktop.boxes[0].text, "Non trovo il file originale in '" +
                                              PathIn(dir, "export2.tab") +
                                              "', quindi non posso continuare...");
  EXPECT_EQ(result.desktop.boxes[0].title, "registry_export");
  EXPECT_TRUE(dir.Files().empty());
}

// Whatever bytes the export holds, the run goes on: they are carried to the document and the
// message area as they are, only upper-cased.
TEST(RegistryRun, OddBytesAndHugeLinesAreCarriedWithoutHarm) {
  ProgramDir dir;
  const std::string nul("\0", 1);
  // A NUL and high bytes. Letters with an upper-case form in Windows-1252 are raised; the other
  // bytes, the NUL among them, stay as they are.
  const std::string odd = "rossi" + nul + "\x80\x9A\xE0\xFF\xF7\xDF";
  const std::string oddUpper = "ROSSI" + nul + "\x80\x8A\xC0\x9F\xF7\xDF";
  // A million-byte value, to show that long fields are cut in the document.
  const std::string huge(1'000'000, 'a');
  const std::string exportText = Export(
      {GoodLine({{3, odd}, {4, odd}, {11, "via\nroma"}, {21, odd}}),
       GoodLine({{4, huge}, {16, huge}}), std::string(70'000, '\t'), odd + "\t" + odd, GoodLine()});
  dir.Write("export2.tab", exportText);

  const auto result = RunOnce(kProgram, dir.path());

  ASSERT_EQ(result.exitStatus, 0) << (result.desktop.boxes.empty()
                                          ? std::string()
                                          : result.desktop.boxes.back().text);
  // The newline inside the address is carried into the framed value unchanged.
  const std::string oddLine = "#TOIS05300P#,#RSSMRA96C05L219K#,#" + oddUpper +
                              "#,#MARIO#,#M#,#19960305#,#L219#,##,"
                              "#100#,#VIA\nROMA#,#L219#,#10122#,##,##,##,#000000#,##,##,#" +
                              oddUpper + "#,#3#,#A#,#I#,##,##,##,##,#20110309#\r\n";
  // The million-character surname comes out as 40 characters and field 16 as 60.
  const std::string hugeLine = "#TOIS05300P#,#RSSMRA96C05L219K#,#" + std::string(40, 'A') +
                               "#,#MARIO#,#M#,#19960305#,"
                               "#L219#,##,#100#,#VIA GARIBALDI 12#,#L219#,#10122#,##,##,#" +
                               std::string(60, 'A') +
                               "#,#000000#,##,##,##,#3#,#A#,#I#,##,##,##,##,#20110309#\r\n";
  // Only the three records with 29 tabs reach the document, in export order.
  EXPECT_EQ(dir.Read(kFinal), oddLine + hugeLine + kGoodDocumentLine);
  // The entry uses field 3 upper-cased. The short lines have no name, and their counts are their
  // tabs: 70000 and 1.
  EXPECT_EQ(result.desktop.clipboard,
            "Alunno " + oddUpper +
                "\r\n"
                "Alunno ROSSI MARIO\r\n"
                "Alunno (riga 3 del file)\r\nDati alunno non correttamente compilati.70000\r\n"
                "Alunno (riga 4 del file)\r\nDati alunno non correttamente compilati.1\r\n"
                "Alunno ROSSI MARIO\r\n");
}

// The sample export of the demo must keep converting: pupils with and without problems, one
// line a field short, and the document named after its school.
TEST(RegistryRun, SampleExportOfTheDemoConverts) {
  // PROGRAM_SAMPLE is the path of the demo's sample export, read in binary so the bytes arrive
  // unchanged.
  ProgramDir dir;
  std::ifstream sample(PROGRAM_SAMPLE, std::ios::binary);
  ASSERT_TRUE(sample) << PROGRAM_SAMPLE;
  dir.Write("export2.tab", std::string(std::istreambuf_iterator<char>(sample), {}));

  const auto result = RunOnce(kProgram, dir.path());

  EXPECT_EQ(result.exitStatus, 0);
  // Seven problem notices are shown for the sample's records.
  EXPECT_EQ(result.desktop.Notices().size(), 7u);
  const std::string document = dir.Read("ARSIS_2011_TOIS05300P.TXT");
  // Each document line ends with CR LF, so counting '\n' counts lines: 14.
  EXPECT_EQ(std::count(document.begin(), document.end(), '\n'), 14);
  // The archive carries the default stamp and the sample's school code and year.
  EXPECT_TRUE(dir.Has("ARSIS_2011_TOIS05300P_2011-03-09-08-05-07.txt"));
}

}  // namespace
}  // namespace registry_export
