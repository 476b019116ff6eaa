// The end of a run: the one-site rule, the names built from the last site code, and every way
// the finishing can fail, with what each leaves in the program directory.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "exam_fixture.h"
#include "faulty_file_system.h"

namespace exam_results::testing {
namespace {

using frame::ConverterSession;
using frame::testing::FaultyFileSystem;
using frame::testing::FileCall;

const std::string kSiteA = "SITE00000A";
const std::string kSiteB = "SITE00000B";

std::string LineOf(const std::string& site, const std::string& name, bool good = true) {
  if (good) return ExamLine({{kSiteCode, site}, {kPupilName, name}});
  return ExamLine({{kSiteCode, site}, {kPupilName, name}, {kTaxCode, ""}});
}

std::string DocumentLine(const std::string& site) {
  return "2009|" + site + "|AAAAAA00A00A000A|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|";
}

const std::string kInterrupted =
    "\r\n\r\nElaborazione interrotta: i file gi\xE0 scritti restano come sono.";

struct SeveralSitesCase {
  std::string name;
  std::vector<std::string> lines;
  std::string earlierSite;  // the site of the earlier run's documents
  std::string entries;
};

void PrintTo(const SeveralSitesCase& c, std::ostream* os) {
  *os << c.name;
}

class ExamSeveralSites : public ExamRun, public ::testing::WithParamInterface<SeveralSitesCase> {};

// Pupils of two sites must go in two transmissions: the run leaves no document, and the
// documents of an earlier run for the same site stay as they were.
TEST_P(ExamSeveralSites, LeaveNoDocumentAndTouchNothingOfEarlierRuns) {
  const SeveralSitesCase& c = GetParam();
  WriteExport(c.lines);
  const std::string earlierFinal = "VALUTAZIONI_" + c.earlierSite + ".TXT";
  const std::string earlierArchive = "VALUTAZIONI-" + c.earlierSite + "-2011-03-08-10-00-00.TXT";
  dir.Write(earlierFinal, "EARLIER FINAL\r\n");
  dir.Write(earlierArchive, "EARLIER ARCHIVE\r\n");
  const auto run = Run();

  EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", earlierFinal, earlierArchive}));
  EXPECT_EQ(dir.Read(earlierFinal), "EARLIER FINAL\r\n");
  EXPECT_EQ(dir.Read(earlierArchive), "EARLIER ARCHIVE\r\n");
  EXPECT_EQ(run.desktop.text, c.entries + frame::SummaryLine(run.list) + kSeveralSitesWarning);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.state, ConverterSession::State::kDone);
  EXPECT_TRUE(run.desktop.buttonEnabled);
}

const std::string kFaultEntry = "\r\nCodice fiscale alunno assente.\r\n";

INSTANTIATE_TEST_SUITE_P(
    Exports, ExamSeveralSites,
    ::testing::Values(
        SeveralSitesCase{"TwoSites",
                         {LineOf(kSiteA, "Uno"), LineOf(kSiteB, "Due")},
                         kSiteB,
                         "Alunno UNO\r\nAlunno DUE\r\n"},
        SeveralSitesCase{"SiteComingBack",
                         {LineOf(kSiteA, "Uno"), LineOf(kSiteB, "Due"), LineOf(kSiteA, "Tre")},
                         kSiteA,
                         "Alunno UNO\r\nAlunno DUE\r\nAlunno TRE\r\n"},
        SeveralSitesCase{"SecondSiteOnlyInRecordsWithMessages",
                         {LineOf(kSiteA, "Uno"), LineOf(kSiteB, "Due", false)},
                         kSiteB,
                         "Alunno UNO\r\nAlunno DUE" + kFaultEntry},
        SeveralSitesCase{"SiteCodeOfAWrongLength",
                         {LineOf(kSiteA, "Uno"), LineOf("SITE0A", "Due")},
                         "SITE0A",
                         "Alunno UNO\r\nAlunno DUE\r\nLunghezza codice meccanografico scuola "
                         "(SITE0A) errata.\r\n"},
        SeveralSitesCase{"SecondSiteRefusedInANameStillWarns",
                         {LineOf(kSiteA, "Uno"), LineOf("SITE/0000B", "Due")},
                         kSiteA,
                         "Alunno UNO\r\nAlunno DUE\r\n"}),
    [](const ::testing::TestParamInfo<SeveralSitesCase>& info) { return info.param.name; });

struct OneSiteCase {
  std::string name;
  std::vector<std::string> lines;
  std::vector<std::string> documentLines;
};

void PrintTo(const OneSiteCase& c, std::ostream* os) {
  *os << c.name;
}

class ExamOneSite : public ExamRun, public ::testing::WithParamInterface<OneSiteCase> {};

// Records outside the selection and lines too short to be records name no site; records left
// out for their messages still name theirs.
TEST_P(ExamOneSite, IsNamedByTheLastSelectedRecord) {
  WriteExport(GetParam().lines);
  const auto run = Run();

  const std::string document = Document(GetParam().documentLines);
  const std::string finalName = "VALUTAZIONI_" + kSiteA + ".TXT";
  const std::string archiveName = "VALUTAZIONI-" + kSiteA + "-2011-03-09-08-05-07.TXT";
  EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", finalName, archiveName}));
  EXPECT_EQ(dir.Read(finalName), document);
  EXPECT_EQ(dir.Read(archiveName), document);
  EXPECT_TRUE(run.desktop.text.ends_with("\r\n" + Completion(finalName))) << run.desktop.text;
  EXPECT_EQ(run.exitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, ExamOneSite,
    ::testing::Values(OneSiteCase{"OtherSitesOnlyInUnselectedRecords",
                                  {LineOf(kSiteA, "Uno"),
                                   ExamLine({{kSiteCode, kSiteB}, {kRecordKind, "T"}}),
                                   ExamLine({{kSiteCode, ""}}), LineOf(kSiteA, "Due")},
                                  {DocumentLine(kSiteA), DocumentLine(kSiteA)}},
                      OneSiteCase{"OtherSiteOnlyInAShortLine",
                                  {LineOf(kSiteA, "Uno"), "X\t2009\t" + kSiteB + "\tCF"},
                                  {DocumentLine(kSiteA)}},
                      OneSiteCase{"EveryRecordWithMessages",
                                  {LineOf(kSiteA, "Uno", false), LineOf(kSiteA, "Due", false)},
                                  {}}),
    [](const ::testing::TestParamInfo<OneSiteCase>& info) { return info.param.name; });

// Without a selected record the site code in the names is empty.
TEST_F(ExamRun, WithoutSelectedRecordsTheNamesCarryAnEmptySiteCode) {
  // (An export without any line is no export at all: the run makes nothing.)
  const std::vector<std::pair<std::vector<std::string>, std::string>> exports = {
      {{ExamLine({{kRecordKind, "F"}})}, "1"}};
  for (const auto& [lines, passedOver] : exports) {
    for (const auto& [name, bytes] : dir.Files()) std::filesystem::remove(dir.path() / name);
    WriteExport(lines);
    const auto run = Run();

    EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", "VALUTAZIONI_.TXT",
                                                "VALUTAZIONI--2011-03-09-08-05-07.TXT"}));
    EXPECT_EQ(dir.Read("VALUTAZIONI_.TXT"), Document({}));
    EXPECT_EQ(dir.Read("VALUTAZIONI--2011-03-09-08-05-07.TXT"), Document({}));
    EXPECT_EQ(run.desktop.text, "Riepilogo: 0 alunni elencati, 0 con problemi, " + passedOver +
                                    " righe non considerate.\r\n" + Completion("VALUTAZIONI_.TXT"));
    EXPECT_EQ(run.exitStatus, 0);
  }
}

TEST_F(ExamRun, ASecondRunReplacesTheFinalDocumentAndAddsAnArchive) {
  WriteExport({ExamLine()});
  ASSERT_EQ(Run().exitStatus, 0);
  WriteExport({ExamLine(), ExamLine({{kTaxCode, "BBBBBB00B00B000B"}})});
  const auto second = Run({2011, 3, 9, 8, 5, 8});

  const std::string secondDocument = Document(
      {kGoodLine, "2009|SITE000001|BBBBBB00B00B000B|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|"});
  const std::string secondArchive = "VALUTAZIONI-SITE000001-2011-03-09-08-05-08.TXT";
  EXPECT_EQ(Entries(),
            (std::set<std::string>{"exam_results.tab", kFinal, kArchive, secondArchive}));
  EXPECT_EQ(dir.Read(kFinal), secondDocument);
  EXPECT_EQ(dir.Read(secondArchive), secondDocument);
  EXPECT_EQ(dir.Read(kArchive), Document({kGoodLine}));
  EXPECT_EQ(second.exitStatus, 0);
}

// Two runs in the same second: the second never replaces the first one's archive, it takes
// the next free second for its own and completes.
TEST_F(ExamRun, ASecondRunInTheSameSecondKeepsTheFirstRunsDocuments) {
  WriteExport({ExamLine()});
  ASSERT_EQ(Run().exitStatus, 0);
  WriteExport({ExamLine(), ExamLine()});
  const auto second = Run();

  const std::string nextArchive = "VALUTAZIONI-SITE000001-2011-03-09-08-05-08.TXT";
  EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", kFinal, kArchive, nextArchive}));
  EXPECT_EQ(dir.Read(kArchive), Document({kGoodLine}));
  EXPECT_EQ(dir.Read(nextArchive), Document({kGoodLine, kGoodLine}));
  EXPECT_EQ(dir.Read(kFinal), Document({kGoodLine, kGoodLine}));
  EXPECT_TRUE(second.desktop.boxes.empty());
  EXPECT_EQ(second.exitStatus, 0);
}

// A school year too large for any number to be written ends the run at its record, whether
// the record would be written or is left out for its messages: the pupils before it are
// listed, the record and those after it are not.
class ExamYearTooLarge : public ExamRun, public ::testing::WithParamInterface<bool> {};

TEST_P(ExamYearTooLarge, EndsTheRunAtItsRecord) {
  const std::string taxCode = GetParam() ? "" : "AAAAAA00A00A000A";
  WriteExport({ExamLine(),
               ExamLine({{kSchoolYear, "1E400"}, {kTaxCode, taxCode}, {kPupilName, "Neri Paola"}}),
               ExamLine({{kPupilName, "Verdi Anna"}})});
  const auto run = Run();

  ASSERT_EQ(run.desktop.boxes.size(), 1u);
  EXPECT_EQ(run.desktop.boxes[0].text,
            "Il valore '1E400' \xE8 un numero troppo grande per essere scritto nel documento." +
                kInterrupted);
  EXPECT_EQ(run.desktop.text, "Alunno ROSSI MARIO\r\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", kWorking}));
}

INSTANTIATE_TEST_SUITE_P(Records, ExamYearTooLarge, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithMessages" : "Good";
                         });

struct FailureCase {
  std::string name;
  FileCall call;
  int nth;
  int error;
  bool severalSites;
  std::string text;  // {export}, {working}, {final} and {archive} stand for the full names
  std::set<std::string> left;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class ExamFileFailure : public ExamRun, public ::testing::WithParamInterface<FailureCase> {
 protected:
  std::string Expand(std::string text) const {
    const std::pair<std::string, std::string> names[] = {{"{export}", "exam_results.tab"},
                                                         {"{working}", kWorking},
                                                         {"{final}", kFinal},
                                                         {"{archive}", kArchive}};
    for (const auto& [mark, file] : names) {
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
        text.replace(at, mark.size(), FullName(file));
      }
    }
    return text;
  }
};

// Whatever file operation fails, the run ends in the one error box naming the file and the
// reason, shows no closing text, keeps the button disabled, and the final document of an
// earlier run is left byte for byte.
TEST_P(ExamFileFailure, EndsTheRunAndKeepsTheEarlierFinalDocument) {
  const FailureCase& c = GetParam();
  WriteExport({ExamLine(), ExamLine({{kSiteCode, c.severalSites ? "SITE000002" : "SITE000001"}})});
  dir.Write(kFinal, "EARLIER\r\n");
  FaultyFileSystem files;
  files.FailOn(c.call, c.nth, c.error);
  // The export comes a line at a time, so a read after the opening fails in its middle.
  if (c.call == FileCall::kRead) files.LimitReads(ExamLine().size() + 2);
  const auto run = Run(frame::testing::kTestStamp, &files);

  ASSERT_EQ(run.desktop.boxes.size(), 1u);
  EXPECT_EQ(run.desktop.boxes[0].text, Expand(c.text) + kInterrupted);
  EXPECT_EQ(run.desktop.boxes[0].title, "exam_results");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.state, ConverterSession::State::kEnded);
  EXPECT_FALSE(run.desktop.buttonEnabled);
  EXPECT_EQ(run.desktop.text.find("Premi il pulsante"), std::string::npos);
  EXPECT_EQ(dir.Read(kFinal), "EARLIER\r\n");
  std::set<std::string> left = {"exam_results.tab", kFinal};
  left.insert(c.left.begin(), c.left.end());
  EXPECT_EQ(Entries(), left);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ExamFileFailure,
    ::testing::Values(
        FailureCase{"Read",
                    FileCall::kRead,
                    1,
                    EIO,
                    false,
                    "Impossibile leggere il file '{export}': errore di lettura o scrittura "
                    "sul disco.",
                    {}},
        // The export is read whole before anything is made.
        FailureCase{"ReadAfterTheFirstPupil",
                    FileCall::kRead,
                    3,
                    EIO,
                    false,
                    "Impossibile leggere il file '{export}': errore di lettura o scrittura "
                    "sul disco.",
                    {}},
        FailureCase{"Create",
                    FileCall::kCreate,
                    1,
                    EROFS,
                    false,
                    "Impossibile creare il file '{working}': il disco \xE8 protetto in "
                    "scrittura.",
                    {}},
        FailureCase{"HeaderWrite",
                    FileCall::kWrite,
                    1,
                    ENOSPC,
                    false,
                    "Impossibile scrivere il file '{working}': spazio su disco esaurito.",
                    {kWorking}},
        FailureCase{"PupilLineWrite",
                    FileCall::kWrite,
                    3,
                    ENOSPC,
                    false,
                    "Impossibile scrivere il file '{working}': spazio su disco esaurito.",
                    {kWorking}},
        FailureCase{"Close",
                    FileCall::kClose,
                    1,
                    EDQUOT,
                    false,
                    "Impossibile scrivere il file '{working}': quota del disco esaurita.",
                    {kWorking}},
        FailureCase{"Rename",
                    FileCall::kRename,
                    1,
                    EACCES,
                    false,
                    "Impossibile rinominare il file '{working}' in '{archive}': accesso negato.",
                    {kWorking}},
        FailureCase{"Copy",
                    FileCall::kCopy,
                    1,
                    ENOSPC,
                    false,
                    "Impossibile copiare il file '{archive}' in '{final}': spazio su disco "
                    "esaurito.",
                    // The archive step is undone: the document keeps its working name.
                    {kWorking}},
        FailureCase{"DeleteWithSeveralSites",
                    FileCall::kRemove,
                    1,
                    EACCES,
                    true,
                    "Impossibile cancellare il file '{working}': accesso negato.",
                    {kWorking}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A site code that no file name may carry ends the run before any copy or rename; nothing is
// made in or beside the program directory but the working document.
TEST_F(ExamRun, ASiteCodeNoFileNameCanCarryEndsTheRunBeforeTheCopy) {
  const std::vector<std::pair<std::string, std::string>> codes = {
      {"site/00001", "SITE/00001"},
      {"..\\..\\X123", "..\\..\\X123"},
      {"SITE:0001*", "SITE:0001*"},
      {"S\"<>|?0001", "S\"<>|?0001"},
      {"SITE\x01"
       "00000",
       "SITE?00000"},
      {std::string("SITE\0"
                   "00001",
                   10),
       "SITE?00001"},
  };
  for (const auto& [code, shown] : codes) {
    std::filesystem::remove(dir.path() / kWorking);
    WriteExport({ExamLine({{kSiteCode, code}})});
    FaultyFileSystem files;
    const auto run = Run(frame::testing::kTestStamp, &files);

    ASSERT_EQ(run.desktop.boxes.size(), 1u) << shown;
    const std::string start = "Il codice meccanografico del plesso '" + shown + "' contiene";
    EXPECT_EQ(run.desktop.boxes[0].text.substr(0, start.size()), start);
    EXPECT_EQ(run.desktop.boxes[0].title, "exam_results");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(files.Calls(FileCall::kCopy), 0) << shown;
    EXPECT_EQ(files.Calls(FileCall::kRename), 0) << shown;
    EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", kWorking})) << shown;
  }
}

// A site code too long for a file name is refused the same way, before the final document of
// an earlier run could be touched.
TEST_F(ExamRun, ASiteCodeTooLongForAFileNameEndsTheRunBeforeTheCopy) {
  const std::string code(300, 'S');
  WriteExport({ExamLine({{kSiteCode, code}})});
  dir.Write("VALUTAZIONI_SITE000001.TXT", "EARLIER\r\n");
  FaultyFileSystem files;
  const auto run = Run(frame::testing::kTestStamp, &files);

  ASSERT_EQ(run.desktop.boxes.size(), 2u);
  EXPECT_EQ(run.desktop.boxes[1].text, "Il nome del documento 'VALUTAZIONI_" +
                                           std::string(48, 'S') +
                                           "...' sarebbe troppo lungo per un file (316 caratteri, "
                                           "al massimo 255): correggere il dato nel file di "
                                           "esportazione e ripetere." +
                                           kInterrupted);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(files.Calls(FileCall::kCopy) + files.Calls(FileCall::kRename), 0);
  EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", kFinal, kWorking}));
}

// Letters beyond ASCII are fine in a name: the file is named in the system's encoding, the
// message area shows the code as the export wrote it.
TEST_F(ExamRun, ASiteCodeWithAccentedLettersNamesTheDocuments) {
  WriteExport({ExamLine({{kSiteCode,
                          "sit\xE8"
                          "000001"}})});
  const auto run = Run();

  const std::string finalUtf8 =
      "VALUTAZIONI_SIT\xC3\x88"
      "000001.TXT";
  EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", finalUtf8,
                                              "VALUTAZIONI-SIT\xC3\x88"
                                              "000001-2011-03-09-"
                                              "08-05-07.TXT"}));
  EXPECT_EQ(dir.Read(finalUtf8),
            Document({"2009|SIT\xC8"
                      "000001|AAAAAA00A00A000A|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|"}));
  EXPECT_TRUE(run.desktop.text.ends_with(
      "Generazione documento '" + frame::PathText(dir.path()) + "/VALUTAZIONI_SIT\xC8" +
      "000001.TXT' completata.\r\nPremi il pulsante 'Continua' per terminare."));
  EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
}  // namespace exam_results::testing
