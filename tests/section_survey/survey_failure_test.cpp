// File operations that fail during a survey run: the run ends through the one failure path
// (the error box naming the file and the reason, exit status 1, no completion text, the button
// left disabled) and every file stays as the failing step left it.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "converter_session.h"
#include "faulty_file_system.h"
#include "survey_fixture.h"

namespace section_survey {
namespace {

using frame::testing::FaultyFileSystem;
using frame::testing::FileCall;
using frame::testing::ProgramDir;
using testing::Export;
using testing::kHeader;
using testing::kWorkedLine;
using testing::kWorkingFile;
using testing::Pupil;
using testing::RunSurvey;
using Files = std::map<std::string, std::string>;

// The earlier final document and archive hold known text, so after a failed run a byte comparison
// shows whether either was touched.
const std::string kEarlierFinal = "earlier final\r\n";
const std::string kEarlierArchive = "earlier archive\r\n";
// The archive name the run itself writes, so the earlier archive clashes with it and has to be set
// aside.
const std::string kArchive = "Alunni-AAIS00000X-2011-03-09-F.txt";

// Each case makes one kind of file call fail with a chosen errno. It then checks the exit status,
// the ended state, the disabled button, the single error box, the message area and every file left
// in the directory.
TEST(SurveyFailure, AFailingFileOperationEndsTheRunAndLeavesTheFilesAsTheyWere) {
  const std::string oneSite = Export({Pupil().Line()});
  const std::string twoSites =
      Export({Pupil().Line(), Pupil().Set(kSchoolCode, "BBIS00000X").Line()});
  // What the working document holds after the one pupil of the single-site export.
  const std::string document = kHeader + kWorkedLine + "\r\n";
  struct Case {
    const char* what;
    FileCall call;
    int error;
    std::string exportBytes;
    std::string reason;  // with "<dir>" for the program directory
    std::string messageArea;
    // The whole expected directory except the export, which is added before the comparison.
    Files left;  // besides the export
  };
  const std::vector<Case> cases = {
      {"reading the export",
       FileCall::kRead,
       EIO,
       oneSite,
       "Impossibile leggere il file '<dir>/export1.tab': errore di lettura o scrittura sul disco.",
       "",
       {{"Alunni.TXT", kEarlierFinal}, {kArchive, kEarlierArchive}}},
      {"creating the working document",
       FileCall::kCreate,
       EACCES,
       oneSite,
       "Impossibile creare il file '<dir>/" + kWorkingFile + "': accesso negato.",
       "",
       {{"Alunni.TXT", kEarlierFinal}, {kArchive, kEarlierArchive}}},
      {"writing the header",
       FileCall::kWrite,
       ENOSPC,
       oneSite,
       "Impossibile scrivere il file '<dir>/" + kWorkingFile + "': spazio su disco esaurito.",
       "",
       {{"Alunni.TXT", kEarlierFinal}, {kArchive, kEarlierArchive}, {kWorkingFile, ""}}},
      {"closing the working document",
       FileCall::kClose,
       EIO,
       oneSite,
       "Impossibile scrivere il file '<dir>/" + kWorkingFile +
           "': errore di lettura o scrittura sul disco.",
       "Alunno ROSSI ANNA\r\n",
       {{"Alunni.TXT", kEarlierFinal}, {kArchive, kEarlierArchive}, {kWorkingFile, document}}},
      // The earlier archive of the same day is set aside first, and put back when a later step
      // fails: it is replaced only once the final document is.
      {"setting the earlier archive of the same day aside",
       FileCall::kRename,
       EACCES,
       oneSite,
       "Impossibile rinominare il file '<dir>/" + kArchive + "' in '<dir>/." + kArchive +
           ".precedente': accesso negato.",
       "Alunno ROSSI ANNA\r\n",
       {{"Alunni.TXT", kEarlierFinal}, {kArchive, kEarlierArchive}, {kWorkingFile, document}}},
      {"copying to the final document",
       FileCall::kCopy,
       ENOSPC,
       oneSite,
       "Impossibile copiare il file '<dir>/" + kArchive +
           "' in '<dir>/Alunni.TXT': spazio su disco esaurito.",
       "Alunno ROSSI ANNA\r\n",
       {{"Alunni.TXT", kEarlierFinal}, {kArchive, kEarlierArchive}, {kWorkingFile, document}}},
      {"deleting the working document of several sites",
       FileCall::kRemove,
       EBUSY,
       twoSites,
       "Impossibile cancellare il file '<dir>/" + kWorkingFile + "': il file \xE8 in uso.",
       "Alunno ROSSI ANNA\r\nAlunno ROSSI ANNA\r\n",
       {{"Alunni.TXT", kEarlierFinal},
        {kArchive, kEarlierArchive},
        {kWorkingFile, document + "BBIS00000X" + kWorkedLine.substr(10) + "\r\n"}}},
  };
  // Taken by value because reason has its "<dir>" markers replaced in place.
  for (Case c : cases) {
    // A new directory and a new faulty file system for each case, so no failure or leftover file
    // reaches the next case.
    ProgramDir dir;
    dir.Write("Alunni.TXT", kEarlierFinal);
    dir.Write(kArchive, kEarlierArchive);
    FaultyFileSystem files;
    files.FailOn(c.call, 1, c.error);
    const auto result = RunSurvey(dir, c.exportBytes, &files);

    const std::string dirText = dir.path().string();
    for (std::size_t at; (at = c.reason.find("<dir>")) != std::string::npos;) {
      c.reason.replace(at, 5, dirText);
    }
    EXPECT_EQ(result.exitStatus, frame::kExitFailed) << c.what;
    EXPECT_EQ(result.state, frame::ConverterSession::State::kEnded) << c.what;
    EXPECT_FALSE(result.desktop.buttonEnabled) << c.what;
    // An ASSERT here ends the whole test, so the cases after a wrong box count are not run.
    ASSERT_EQ(result.desktop.boxes.size(), 1u) << c.what;
    EXPECT_EQ(result.desktop.boxes[0].title, "section_survey") << c.what;
    // The box tail carries the single byte 0xE0, where the terminal tests expect the two-byte
    // UTF-8 form.
    EXPECT_EQ(
        result.desktop.boxes[0].text,
        c.reason + "\r\n\r\nElaborazione interrotta: i file gi\xE0 scritti restano come sono.")
        << c.what;
    // One "Alunno" line for each pupil written before the failure, and empty when the failure
    // comes before any pupil.
    EXPECT_EQ(result.desktop.text, c.messageArea) << c.what;
    c.left["export1.tab"] = c.exportBytes;
    // The whole directory is compared, so a file set aside and not put back, or any other extra
    // file, fails the case.
    EXPECT_EQ(dir.Files(), c.left) << c.what;
  }
}

}  // namespace
}  // namespace section_survey
