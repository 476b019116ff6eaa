// A file operation that fails ends the run in the one failure path: the error box naming the
// file and the reason, no completion text, the button left disabled, and the document of an
// earlier run left as it was.
#include <cerrno>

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

using frame::testing::FileCall;
using frame::testing::ProgramDir;
using testing::ExportFile;
using testing::ExportLine;
using testing::GoodStudent;
using testing::StudentRecord;
using testing::With;

// Content of Diplomati.txt from an earlier run; every failure must leave it byte for byte.
constexpr std::string_view kEarlierDocument = "document of an earlier run\r\n";
// The name the working document takes under kTestStamp.
constexpr std::string_view kWorkingFile = "Diplomati-2011-03-09-08-05-07.txt";

// The file call to fail, on which occurrence counting from 1, and with which errno. It also holds
// the expected box sentence, the message area when the run stops, and whether the working document
// is left behind.
struct FailureCase {
  std::string_view name;
  FileCall call;
  int nth;
  int error;
  // The box's first sentence, given the export, the working and the final document's names.
  std::string (*sentence)(const std::string& exportName, const std::string& working,
                          const std::string& final);
  std::string_view entriesBeforeFailure;
  bool workingLeft;
};

// Read and create failures leave only the export and the earlier document. Later failures also
// leave the working document, holding a leading part of the full document.
const FailureCase kFailures[] = {
    {"export cannot be read", FileCall::kRead, 1, EACCES,
     [](const std::string& exportName, const std::string&, const std::string&) {
       return "Impossibile leggere il file '" + exportName + "': accesso negato.";
     },
     "", false},
    // The export is read whole before anything is made: a read that fails part of the way
    // through leaves nothing.
    {"export cannot be read after the first student", FileCall::kRead, 3, EIO,
     [](const std::string& exportName, const std::string&, const std::string&) {
       return "Impossibile leggere il file '" + exportName +
              "': errore di lettura o scrittura sul disco.";
     },
     "", false},
    {"working document cannot be created", FileCall::kCreate, 1, EROFS,
     [](const std::string&, const std::string& working, const std::string&) {
       // Each errno gets its own Italian reason after the file name, here a write-protected disk.
       return "Impossibile creare il file '" + working + "': il disco \xE8 protetto in scrittura.";
     },
     "", false},
    {"second student's line cannot be written", FileCall::kWrite, 3, ENOSPC,
     [](const std::string&, const std::string& working, const std::string&) {
       return "Impossibile scrivere il file '" + working + "': spazio su disco esaurito.";
     },
     "Alunno BIANCHI GIULIA\r\n", true},
    {"working document cannot be closed", FileCall::kClose, 1, EIO,
     [](const std::string&, const std::string& working, const std::string&) {
       return "Impossibile scrivere il file '" + working +
              "': errore di lettura o scrittura sul disco.";
     },
     "Alunno BIANCHI GIULIA\r\nAlunno ROSSI ANNA\r\nSigla provincia di residenza "
     "obbligatoria\r\n",
     true},
    {"copy to the final name fails", FileCall::kCopy, 1, ENOSPC,
     [](const std::string&, const std::string& working, const std::string& final) {
       return "Impossibile copiare il file '" + working + "' in '" + final +
              "': spazio su disco esaurito.";
     },
     "Alunno BIANCHI GIULIA\r\nAlunno ROSSI ANNA\r\nSigla provincia di residenza "
     "obbligatoria\r\n",
     true},
};

TEST(GraduateSurveyFailure, EndsTheRunAndKeepsTheEarlierDocument) {
  // Two students: BIANCHI passes every check and ROSSI has no province, so the run gets one notice
  // before any late failure.
  const std::string exportFile =
      ExportFile({ExportLine(GoodStudent("BIANCHI", "GIULIA")),
                  ExportLine(With(GoodStudent("ROSSI", "ANNA"), 6, ""))});
  // What the working document holds after a complete run; a partial one must be a leading part of
  // it.
  const std::string fullDocument =
      GraduateLine(StudentRecord(GoodStudent("BIANCHI", "GIULIA"))) + "\r\n" +
      GraduateLine(StudentRecord(With(GoodStudent("ROSSI", "ANNA"), 6, ""))) + "\r\n";
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    ProgramDir dir;
    dir.Write("istat.tab", exportFile);
    dir.Write("Diplomati.txt", kEarlierDocument);
    frame::testing::FaultyFileSystem files;
    files.FailOn(c.call, c.nth, c.error);
    // Capping each read at the first line and its CR LF spreads the export over several reads, so
    // the third read fails partway through.
    if (c.call == FileCall::kRead) {
      files.LimitReads(ExportLine(GoodStudent("BIANCHI", "GIULIA")).size() + 2);
    }
    const frame::testing::RunResult run =
        RunOnce(kProgram, dir.path(), frame::testing::kTestStamp, &files);

    // The run ends in the failure state with the button disabled, and the message area keeps only
    // what was listed before the failure.
    EXPECT_EQ(run.exitStatus, frame::kExitFailed);
    EXPECT_EQ(run.state, frame::ConverterSession::State::kEnded);
    EXPECT_FALSE(run.desktop.buttonEnabled);
    EXPECT_EQ(run.desktop.text, c.entriesBeforeFailure);  // and no completion text
    const std::string sentence =
        c.sentence((dir.path() / "istat.tab").string(), (dir.path() / kWorkingFile).string(),
                   (dir.path() / "Diplomati.txt").string());
    // Only boxes titled with the program name count as error boxes; notices for ROSSI carry
    // another title.
    const std::vector<frame::testing::RecordedBox> errorBoxes = [&] {
      std::vector<frame::testing::RecordedBox> found;
      for (const auto& box : run.desktop.boxes) {
        if (box.title == "graduate_survey") found.push_back(box);
      }
      return found;
    }();
    ASSERT_EQ(errorBoxes.size(), 1u);
    // After the reason, the box always adds that the run stopped and that files already written
    // stay as they are.
    EXPECT_EQ(errorBoxes[0].text, sentence +
                                      "\r\n\r\nElaborazione interrotta: i file gi\xE0 scritti "
                                      "restano come sono.");
    // The error box is the last one shown, after any notice.
    EXPECT_EQ(run.desktop.boxes.back().title, "graduate_survey");

    EXPECT_EQ(dir.Read("Diplomati.txt"), kEarlierDocument);
    const std::map<std::string, std::string> left = dir.Files();
    // Three files are the export, the earlier document and the working document; two means the
    // working document was never made.
    EXPECT_EQ(left.size(), c.workingLeft ? 3u : 2u);  // no temporary file either
    if (c.workingLeft) {
      ASSERT_TRUE(left.contains(std::string(kWorkingFile)));
      const std::string& working = left.at(std::string(kWorkingFile));
      // The working document must be the full document cut at some length, never a different text.
      EXPECT_EQ(fullDocument.substr(0, working.size()), working);
    }
  }
}

// With one student the copy fails only after the working document is closed, so it holds the
// complete line and no Diplomati.txt is made.
TEST(GraduateSurveyFailure, CopyFailureLeavesTheWorkingDocumentComplete) {
  ProgramDir dir;
  dir.Write("istat.tab", ExportFile({ExportLine(GoodStudent())}));
  frame::testing::FaultyFileSystem files;
  files.FailOn(FileCall::kCopy, 1, ENOSPC);
  const frame::testing::RunResult run =
      RunOnce(kProgram, dir.path(), frame::testing::kTestStamp, &files);
  EXPECT_EQ(run.exitStatus, frame::kExitFailed);
  EXPECT_FALSE(dir.Has("Diplomati.txt"));
  EXPECT_EQ(dir.Read(kWorkingFile), GraduateLine(StudentRecord(GoodStudent())) + "\r\n");
}

}  // namespace
}  // namespace graduate_survey
