// The real section_survey executable in the terminal: what the operator's shell sees on its
// streams, the documents left on disk and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "process_run.h"
#include "survey_fixture.h"
#include "text_1252.h"

namespace section_survey {
namespace {

using frame::testing::ProgramDir;
using frame::testing::RunProcess;
using testing::Export;
using testing::kHeader;
using testing::kSeveralSitesWarningInTerminal;
using testing::Pupil;

// Comes from the PROGRAM_EXECUTABLE macro, which the build has to define for this file to compile.
const std::filesystem::path kExecutable = PROGRAM_EXECUTABLE;

// Starts the program as a separate process on the test directory. The results are the real exit
// status and the bytes it writes to standard output and standard error.
frame::testing::ProcessResult RunInTerminal(const ProgramDir& dir) {
  return RunProcess(kExecutable, {"--console", "--yes", "--dir", dir.path().string()});
}

TEST(SurveyTerminal, DocumentMessageAreaAndNoticesOnTheStandardStreams) {
  ProgramDir dir;
  // Surname byte 0xE8 is è in code page 1252. Bianchi has no sex, so he alone gets a notice.
  dir.Write("export1.tab",
            Export({Pupil().Set(kSurname, "Ferr\xE8").Set(kFullName, "Ferr\xE8 Anna").Line(),
                    Pupil()
                        .Set(kSurname, "Bianchi")
                        .Set(kFullName, "Bianchi Luca")
                        .Set(kSex, "")
                        .Set(kFirstName, "Luca")
                        .Line()}));
  const auto result = RunInTerminal(dir);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 0);
  // Standard output comes out in UTF-8. The expected text is built in 1252 and converted, so
  // upper-case È is byte 0xC8 before conversion. Bianchi comes before Ferr because raw lines are
  // sorted by byte.
  EXPECT_EQ(result.out, frame::Utf8From1252("Alunno BIANCHI LUCA\r\nSesso assente.\r\n"
                                            "Alunno FERR\xC8"
                                            " ANNA\r\n"
                                            "Riepilogo: 2 alunni elencati, 1 con problemi, 0 "
                                            "righe non considerate.\r\n" +
                                            testing::TerminalCompletion(dir)));
  // Standard error is compared byte for byte with no conversion. The notice text is preceded by
  // "ATTENZIONE!" and followed by a blank line.
  EXPECT_EQ(result.err, "ATTENZIONE!\nAlunno BIANCHI LUCA\r\n\r\nSesso assente.\n\n");

  // The document keeps 1252 bytes (0xC8). Bianchi's line simply drops the empty sex field.
  const std::string document =
      kHeader +
      "AAIS00000X|2009|3|B|XXXXXX00X00X000X|BIANCHI|LUCA|A000|05/03/1996||A000|RM|VIA ROMA 1|"
      "00100|F|1|200|| | | |\r\n"
      "AAIS00000X|2009|3|B|XXXXXX00X00X000X|FERR\xC8|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
      "00100|F|1|200|| | | |\r\n";
  const auto files = dir.Files();
  // Export, final copy and dated archive; no working document is left behind.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(dir.Read("Alunni.TXT"), document);
  // The archive carries the day of the run: Alunni-AAIS00000X-yyyy-mm-dd-F.txt.
  const auto archive = files.begin();  // "-" sorts before "."
  EXPECT_EQ(archive->first.size(), std::string("Alunni-AAIS00000X-2011-03-09-F.txt").size());
  EXPECT_EQ(archive->first.rfind("Alunni-AAIS00000X-", 0), 0u) << archive->first;
  EXPECT_TRUE(archive->first.ends_with("-F.txt")) << archive->first;
  EXPECT_EQ(archive->second, document);
}

TEST(SurveyTerminal, ConvertsTheSampleExport) {
  ProgramDir dir;
  std::ifstream sample(PROGRAM_SAMPLE, std::ios::binary);
  ASSERT_TRUE(sample) << PROGRAM_SAMPLE;
  dir.Write("export1.tab", std::string(std::istreambuf_iterator<char>(sample), {}));
  const auto result = RunInTerminal(dir);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_TRUE(result.out.ends_with("/Alunni.TXT' completata.\r\nElaborazione terminata.\r\n"))
      << result.out;
  const std::string document = dir.Read("Alunni.TXT");
  EXPECT_EQ(document.rfind(kHeader, 0), 0u);
  // Each line ends in CR LF, so twelve line feeds are the header plus eleven pupil lines.
  EXPECT_EQ(std::count(document.begin(), document.end(), '\n'), 12);
}

TEST(SurveyTerminal, SeveralSitesExitThreeAndTheEarlierDocumentSurvives) {
  ProgramDir dir;
  dir.Write("Alunni.TXT", "earlier final\r\n");
  const std::string exportBytes =
      Export({Pupil().Line(), Pupil().Set(kSchoolCode, "BBIS00000X").Line()});
  dir.Write("export1.tab", exportBytes);
  const auto result = RunInTerminal(dir);
  // Several schools give exit status 3 and write nothing to standard error. No archive or working
  // file is left, and the earlier final copy is untouched.
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.out, frame::Utf8From1252("Alunno ROSSI ANNA\r\nAlunno ROSSI ANNA\r\n"
                                            "Riepilogo: 2 alunni elencati, 0 con problemi, 0 "
                                            "righe non considerate.\r\n" +
                                            kSeveralSitesWarningInTerminal));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(dir.Files(), (std::map<std::string, std::string>{{"Alunni.TXT", "earlier final\r\n"},
                                                             {"export1.tab", exportBytes}}));
}

// Lines without a school code are passed over without an entry: the summary counts them, but
// not an empty line, which holds no record at all.
TEST(SurveyTerminal, TheSummaryCountsTheLinesPassedOver) {
  ProgramDir dir;
  // Two lines lack a school code and the empty line is not counted: 2 lines passed over. The
  // second also lacks sex but raises no notice, since it is never read as a pupil.
  dir.Write("export1.tab", Export({Pupil().Set(kSchoolCode, "").Line(), Pupil().Line(), "",
                                   Pupil().Set(kSchoolCode, "").Set(kSex, "").Line()}));
  const auto result = RunInTerminal(dir);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, frame::Utf8From1252("Alunno ROSSI ANNA\r\n"
                                            "Riepilogo: 1 alunni elencati, 0 con problemi, 2 "
                                            "righe non considerate.\r\n" +
                                            testing::TerminalCompletion(dir)));
}

// With no export1.tab the run writes only to standard error: the program name on one line, then
// the message with the full path. It creates no file.
TEST(SurveyTerminal, MissingExportExitsOneWithNothingOnStandardOutput) {
  ProgramDir dir;
  const auto result = RunInTerminal(dir);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "section_survey\nNon trovo il file originale in '" + dir.path().string() +
                            "/export1.tab', quindi non posso continuare...\n");
  EXPECT_TRUE(dir.Files().empty());
}

}  // namespace
}  // namespace section_survey
