// The real executable in the terminal, as an operator runs it: standard output is the message
// area in UTF-8, notices go to standard error, the documents to the program directory.
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "graduate_fixture.h"
#include "graduate_line.h"
#include "process_run.h"
#include "program_dir.h"
#include "text_1252.h"

namespace graduate_survey {
namespace {

using frame::testing::ProgramDir;
using frame::testing::RunProcess;
using testing::ExportFile;
using testing::ExportLine;
using testing::GoodStudent;
using testing::StudentRecord;
using testing::With;

// Expectations are written as Windows-1252 escapes and converted here to the UTF-8 the message
// area prints.
std::string Utf8(std::string_view text1252) {
  return frame::Utf8From1252(text1252);
}

// The dated working document of a run whose moment the test does not know.
std::vector<std::string> WorkingDocuments(const ProgramDir& dir) {
  // regex_match needs the whole name to match, so only the stamped form such as
  // "Diplomati-2011-03-09-08-05-07.txt" is taken; "Diplomati.txt" and "istat.tab" are not.
  static const std::regex kWorkingName(R"(Diplomati-\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}\.txt)");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : dir.Files()) {
    if (std::regex_match(name, kWorkingName)) names.push_back(name);
  }
  return names;
}

// The first student passes every check and the second has one problem, so this run shows one
// listing, one notice and both documents.
TEST(GraduateSurveyTerminal, PrintsTheMessageAreaAndLeavesBothDocuments) {
  ProgramDir dir;
  const auto niccolo = GoodStudent("D'ANGELO", "niccol\xF2");
  // Field 19, the "82" of GoodStudent, is emptied; this alone yields the problem "Voto esame
  // obbligatorio".
  const auto ferrari = With(GoodStudent("FERRARI", "LUCA"), 19, "");
  dir.Write("istat.tab", ExportFile({ExportLine(niccolo), ExportLine(ferrari)}));
  const frame::testing::ProcessResult result =
      RunProcess(PROGRAM_EXECUTABLE, {"--console", "--yes", "--dir", dir.path().string()});

  // The message area lists every student, prints each problem after its student and gives the
  // counts 2 listed and 1 with problems. Names are upper-cased, and every line ends in CR LF.
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, Utf8("Alunno D'ANGELO NICCOL\xD2\r\n"
                             "Alunno FERRARI LUCA\r\n"
                             "Voto esame obbligatorio\r\n"
                             "Riepilogo: 2 alunni elencati, 1 con problemi, 0 righe non "
                             "considerate.\r\n"
                             "Generazione documento '" +
                             (dir.path() / "Diplomati.txt").string() +
                             "' completata.\r\nElaborazione terminata.\r\n"));
  // The notice on standard error mixes LF and CR LF line ends; the exact bytes are compared.
  EXPECT_EQ(result.err, "ATTENZIONE!\nStudente FERRARI LUCA\r\n\r\nVoto esame obbligatorio\n\n");
  // The student with a problem still gets a document line: each line is built by GraduateLine from
  // the record the program reads.
  const std::string document =
      GraduateLine(StudentRecord(niccolo)) + "\r\n" + GraduateLine(StudentRecord(ferrari)) + "\r\n";
  EXPECT_EQ(dir.Read("Diplomati.txt"), document);
  const std::vector<std::string> working = WorkingDocuments(dir);
  // Exactly one working document, identical to the final one; with istat.tab that makes three
  // files, so nothing else is left behind.
  ASSERT_EQ(working.size(), 1u);
  EXPECT_EQ(dir.Read(working[0]), document);
  EXPECT_EQ(dir.Files().size(), 3u);
}

// A run that ends in a failure lists nothing: it has no summary either.
TEST(GraduateSurveyTerminal, AnEmptyExportEndsWithoutASummary) {
  ProgramDir dir;
  dir.Write("istat.tab", "");
  const frame::testing::ProcessResult result =
      RunProcess(PROGRAM_EXECUTABLE, {"--console", "--yes", "--dir", dir.path().string()});
  // An empty export fails with status 1 and prints no summary; only istat.tab remains, so neither
  // document is written.
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out.find("Riepilogo"), std::string::npos);
  EXPECT_EQ(dir.Files().size(), 1u);
}

TEST(GraduateSurveyTerminal, MissingExportEndsWithStatusOne) {
  ProgramDir dir;
  const frame::testing::ProcessResult result =
      RunProcess(PROGRAM_EXECUTABLE, {"--console", "--yes", "--dir", dir.path().string()});
  // Without an export nothing reaches standard output. The error names the program and the path it
  // looked for, and the directory stays empty.
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "graduate_survey\nNon trovo il file originale in '" +
                            (dir.path() / "istat.tab").string() +
                            "', quindi non posso continuare...\n");
  EXPECT_TRUE(dir.Files().empty());
}

// The sample export of the demo converts: every complete line becomes one 334-character line.
TEST(GraduateSurveyTerminal, SampleExportConverts) {
  // Read in binary so the sample's CR LF line ends reach the program unchanged.
  std::ifstream in(PROGRAM_SAMPLE, std::ios::binary);
  std::ostringstream sample;
  sample << in.rdbuf();
  // An unreadable or empty sample stops the test here instead of converting nothing.
  ASSERT_FALSE(sample.str().empty());
  ProgramDir dir;
  dir.Write("istat.tab", sample.str());
  const frame::testing::ProcessResult result =
      RunProcess(PROGRAM_EXECUTABLE, {"--console", "--yes", "--dir", dir.path().string()});
  EXPECT_EQ(result.exitStatus, 0);
  // The sample holds at least one student with a problem, yet the run still ends with status 0.
  EXPECT_NE(result.err.find("ATTENZIONE!"), std::string::npos);
  const std::string document = dir.Read("Diplomati.txt");
  std::size_t lines = 0;
  // Each document line is 334 characters plus CR LF, so lines start every 336 bytes; the loop
  // checks the two bytes after each body. For example, 8 lines make 2688 bytes.
  for (std::size_t start = 0; start < document.size(); start += 336, ++lines) {
    EXPECT_EQ(document.substr(start + 334, 2), "\r\n");
  }
  // The size must be an exact multiple of 336, so no shorter or longer line slips in.
  EXPECT_EQ(document.size(), lines * 336);
  EXPECT_GE(lines, 8u);
  EXPECT_TRUE(result.out.ends_with("Elaborazione terminata.\r\n"));
}

}  // namespace
}  // namespace graduate_survey
