// Whole runs of graduate_survey against the recording desktop: the documents on disk, the
// message area, the notices and what the run leaves in the program directory.
#include <gtest/gtest.h>

#include "converter_session.h"
#include "faulty_file_system.h"
#include "graduate_fixture.h"
#include "graduate_line.h"
#include "graduate_run.h"
#include "program_dir.h"
#include "run_harness.h"

namespace graduate_survey {
namespace {

using namespace std::string_literals;
using frame::testing::ProgramDir;
using frame::testing::RunOnce;
using testing::ExportFile;
using testing::ExportLine;
using testing::Fields;
using testing::GoodStudent;
using testing::StudentRecord;
using testing::With;

// The name the working document takes under the harness's default stamp.
constexpr std::string_view kWorkingFile = "Diplomati-2011-03-09-08-05-07.txt";

// The text that ends the message area, after the summary line.
std::string Completion(const ProgramDir& dir) {
  return "Generazione documento '" + (dir.path() / "Diplomati.txt").string() +
         "' completata.\r\nPremi il pulsante 'Continua' per terminare.";
}

std::string DocumentLine(const Fields& fields) {
  return GraduateLine(StudentRecord(fields)) + "\r\n";
}

// A notice's text: heading, blank line, then the messages.
std::string Notice(std::string_view heading, std::string_view messages) {
  return std::string(heading) + "\r\n\r\n" + std::string(messages);
}

// One export and what its run must produce.
struct RunCase {
  std::string_view name;
  std::string exportFile;
  std::string document;
  std::string entries;               // the message area before the completion text
  std::vector<std::string> notices;  // texts, all titled "ATTENZIONE!"
};

// BIANCHI passes every check. ROSSI lacks the province and has grade 0, so it gets two messages.
// COSTA is cut to 14 fields. VERDI is lower-case, so its document line matches VERDI MARCO
// upper-cased.
std::vector<RunCase> RunCases() {
  const Fields bianchi = With(GoodStudent("BIANCHI", "GIULIA"), 19, "100");
  const Fields rossi = With(With(GoodStudent("ROSSI", "ANNA"), 6, ""), 19, "0");
  Fields costa = GoodStudent("COSTA", "DAVIDE");
  costa.resize(14);
  const Fields verdi = With(GoodStudent("verdi", "marco"), 20, "data di nascita");
  Fields verdiUpper = With(GoodStudent("VERDI", "MARCO"), 20, "DATA DI NASCITA");
  return {
      {"one student in order, no line end after it",
       ExportLine(bianchi),
       DocumentLine(bianchi),
       "Alunno BIANCHI GIULIA\r\n",
       {}},
      {"students with problems are written all the same",
       ExportFile({ExportLine(bianchi), ExportLine(rossi), "", ExportLine(costa), ExportLine(verdi),
                   "   "}),
       DocumentLine(bianchi) + DocumentLine(rossi) + DocumentLine(verdiUpper),
       "Alunno BIANCHI GIULIA\r\n"
       "Alunno ROSSI ANNA\r\n"
       "Sigla provincia di residenza obbligatoria\r\n"
       "Voto esame obbligatorio\r\n"
       "Alunno COSTA DAVIDE (riga 4 del file)\r\n"
       "Dati alunno non correttamente compilati.13\r\n"
       "Alunno VERDI MARCO\r\n"
       "Errori di introduzione nei dati studente: 'DATA DI NASCITA'\r\n"
       "Alunno (riga 6 del file)\r\n"
       "Dati alunno non correttamente compilati.0\r\n",
       {Notice("Studente ROSSI ANNA",
               "Sigla provincia di residenza obbligatoria\r\nVoto esame obbligatorio"),
        Notice("Studente COSTA DAVIDE (riga 4 del file)",
               "Dati alunno non correttamente compilati.13"),
        Notice("Studente VERDI MARCO",
               "Errori di introduzione nei dati studente: 'DATA DI NASCITA'"),
        Notice("Studente (riga 6 del file)", "Dati alunno non correttamente compilati.0")}},
  };
}

TEST(GraduateSurveyRun, DocumentMessageAreaNoticesAndFiles) {
  for (const RunCase& c : RunCases()) {
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    dir.Write("istat.tab", c.exportFile);
    const frame::testing::RunResult run = RunOnce(kProgram, dir.path());

    // A complete run ends in the done state with the button enabled, the caret at the end and the
    // clipboard untouched.
    EXPECT_EQ(run.exitStatus, frame::kExitDocument);
    EXPECT_EQ(run.state, frame::ConverterSession::State::kDone);
    EXPECT_TRUE(run.desktop.buttonEnabled);
    EXPECT_TRUE(run.desktop.caretAtEnd);
    EXPECT_FALSE(run.desktop.clipboardSet);
    EXPECT_EQ(run.desktop.text, c.entries + frame::SummaryLine(run.list) + Completion(dir));
    // Besides the export, the working document stays under its dated name, with the same content
    // as Diplomati.txt.
    const std::map<std::string, std::string> expectedFiles{
        {"istat.tab", c.exportFile},
        {std::string(kWorkingFile), c.document},
        {"Diplomati.txt", c.document},
    };
    EXPECT_EQ(dir.Files(), expectedFiles);
    // Every box is a notice, in record order; no error box appears.
    ASSERT_EQ(run.desktop.boxes.size(), c.notices.size());
    for (std::size_t i = 0; i < c.notices.size(); ++i) {
      EXPECT_EQ(run.desktop.boxes[i].text, c.notices[i]);
      EXPECT_EQ(run.desktop.boxes[i].title, "ATTENZIONE!");
    }
  }
}

TEST(GraduateSurveyRun, StudentWithEmptyProvinceAndGradeZeroIsStillWrittenInFull) {
  ProgramDir dir;
  dir.Write("istat.tab",
            ExportFile({ExportLine(With(With(GoodStudent("ROSSI", "ANNA"), 6, ""), 19, "0"))}));
  const frame::testing::RunResult run = RunOnce(kProgram, dir.path());
  const std::string document = dir.Read("Diplomati.txt");
  // 336 is the 334 columns plus CR LF, and a grade of "0" is written right-aligned all the same.
  ASSERT_EQ(document.size(), 336u);
  EXPECT_EQ(document.substr(220, 2), "  ");
  EXPECT_EQ(document.substr(331), "  0\r\n");
  EXPECT_EQ(run.desktop.Notices().size(), 1u);
}

// The document keeps the first 40 columns of a megabyte-long field 0, upper-cased, and of the
// 45-character surname. The notice and message area show the surname and the 100002-byte entry
// errors whole, upper-cased.
TEST(GraduateSurveyRun, HugeFieldsAreCutInTheDocumentAndShownWholeToTheOperator) {
  const std::string surname(45, 'S');
  const std::string errors = "X" + std::string(100000, '\xE9') + "Y";
  Fields fields =
      With(With(GoodStudent(surname, "ANNA"), 20, errors), 0, std::string(1 << 20, 'a'));
  ProgramDir dir;
  dir.Write("istat.tab", ExportFile({ExportLine(fields)}));
  const frame::testing::RunResult run = RunOnce(kProgram, dir.path());

  const std::string document = dir.Read("Diplomati.txt");
  ASSERT_EQ(document.size(), 336u);
  EXPECT_EQ(document.substr(0, 40), std::string(40, 'A'));
  EXPECT_EQ(document.substr(259, 40), std::string(40, 'S'));
  const std::string upperErrors = "X" + std::string(100000, '\xC9') + "Y";
  const std::string messages = "Errori di introduzione nei dati studente: '" + upperErrors + "'";
  ASSERT_EQ(run.desktop.boxes.size(), 1u);
  EXPECT_EQ(run.desktop.boxes[0].text, Notice("Studente " + surname + " ANNA", messages));
  EXPECT_EQ(run.desktop.text,
            "Alunno " + surname + " ANNA\r\n" + messages + "\r\n" +
                "Riepilogo: 1 alunni elencati, 1 con problemi, 0 righe non considerate.\r\n" +
                Completion(dir));
}

TEST(GraduateSurveyRun, ControlAndHighBytesNeverStopTheRun) {
  // Every byte value somewhere in a line, TAB and CR excepted (they shape the export itself).
  std::string anything;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\t' && byte != '\r') anything += static_cast<char>(byte);
  }
  ProgramDir dir;
  dir.Write("istat.tab", ExportFile({ExportLine(With(GoodStudent(), 20, anything)),
                                     ExportLine(With(GoodStudent(), 12, anything)), anything,
                                     "\0\0"s, ExportLine(Fields(40, anything))}));
  const frame::testing::RunResult run = RunOnce(kProgram, dir.path());
  EXPECT_EQ(run.exitStatus, frame::kExitDocument);
  const std::string document = dir.Read("Diplomati.txt");
  EXPECT_EQ(document.size(), 3 * 336u);
  EXPECT_EQ(document, dir.Read(kWorkingFile));
  EXPECT_EQ(run.desktop.Notices().size(), 4u);
}

// Diplomati.txt is replaced with no question asked.
TEST(GraduateSurveyRun, EarlierDocumentsAreReplacedWithoutQuestion) {
  ProgramDir dir;
  const Fields student = GoodStudent();
  dir.Write("istat.tab", ExportFile({ExportLine(student)}));
  dir.Write("Diplomati.txt", "document of an earlier run\r\n");
  // A run in the same second as the previous one finds the working name taken: that document
  // stays, and the run takes the next second.
  dir.Write(kWorkingFile, std::string(5000, 'Z'));
  // The occupied working name keeps its 5000 bytes, and the run's working document takes the name
  // one second later.
  const frame::testing::RunResult run = RunOnce(kProgram, dir.path());
  EXPECT_EQ(run.exitStatus, frame::kExitDocument);
  EXPECT_EQ(dir.Read("Diplomati.txt"), DocumentLine(student));
  EXPECT_EQ(dir.Read(kWorkingFile), std::string(5000, 'Z'));
  EXPECT_EQ(dir.Read("Diplomati-2011-03-09-08-05-08.txt"), DocumentLine(student));
  // The export, the final document and the two working documents.
  EXPECT_EQ(dir.Files().size(), 4u);
}

// With a FaultyFileSystem that fails nothing, the counts show the final document made by one copy,
// with the working document kept under its name, never renamed or removed.
TEST(GraduateSurveyRun, WorkingDocumentStaysUnderItsNameAsTheArchive) {
  ProgramDir dir;
  dir.Write("istat.tab", ExportFile({ExportLine(GoodStudent())}));
  frame::testing::FaultyFileSystem files;
  const frame::testing::RunResult run =
      RunOnce(kProgram, dir.path(), frame::RunStamp{2011, 3, 9, 17, 45, 0}, &files);
  EXPECT_EQ(run.exitStatus, frame::kExitDocument);
  EXPECT_TRUE(dir.Has("Diplomati-2011-03-09-17-45-00.txt"));
  EXPECT_EQ(files.Calls(frame::testing::FileCall::kCopy), 1);
  EXPECT_EQ(files.Calls(frame::testing::FileCall::kRename), 0);
  EXPECT_EQ(files.Calls(frame::testing::FileCall::kRemove), 0);
}

// Covers a missing export and a directory in its place. Neither is loaded, both fail with an empty
// message area, and neither run writes anything.
TEST(GraduateSurveyRun, MissingExportShowsOnlyTheBoxAndWritesNothing) {
  ProgramDir dir;
  const frame::testing::RunResult missing = RunOnce(kProgram, dir.path());
  ProgramDir withDirectory;
  std::filesystem::create_directory(withDirectory.path() / "istat.tab");
  const frame::testing::RunResult directory = RunOnce(kProgram, withDirectory.path());

  for (const auto* run : {&missing, &directory}) {
    EXPECT_FALSE(run->loaded);
    EXPECT_EQ(run->exitStatus, frame::kExitFailed);
    EXPECT_EQ(run->desktop.text, "");
  }
  // The missing export shows one box, titled with the program name, which names the expected path.
  ASSERT_EQ(missing.desktop.boxes.size(), 1u);
  EXPECT_EQ(missing.desktop.boxes[0].text, "Non trovo il file originale in '" +
                                               (dir.path() / "istat.tab").string() +
                                               "', quindi non posso continuare...");
  EXPECT_EQ(missing.desktop.boxes[0].title, "graduate_survey");
  EXPECT_TRUE(dir.Files().empty());
  EXPECT_TRUE(withDirectory.Files().empty());
}

}  // namespace
}  // namespace graduate_survey
