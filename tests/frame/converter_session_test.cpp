/*
 * Runs the shared conversion session with a small sample program and checks the whole life of a
 * run: loading the export, the single run on first activation, the notices, the closing Continue,
 * and the exit statuses for a document, for several sites and for failure. Runs go through RunOnce
 * with the fixed test stamp and, where faults are wanted, an injected file system. The recorded
 * desktop (message text, boxes, button, close calls) is then compared with the files left in a
 * fresh program directory. The failure cases check that an earlier final document survives and
 * that no temporary file remains.
 */
#include "converter_session.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "document_files.h"
#include "faulty_file_system.h"
#include "program_dir.h"
#include "recording_desktop.h"
#include "run_harness.h"
#include "sample_program.h"
#include "site_rule.h"

namespace frame {
namespace {

using testing::FaultyFileSystem;
using testing::FileCall;
using testing::ProgramDir;
using testing::RunOnce;
using Files = std::map<std::string, std::string>;

// The working file's name carries the fixed test stamp, so a run that stops partway leaves a file
// whose name can be predicted.
const std::string kWorking = "SAMPLE-2011-03-09-08-05-07.txt";
const std::string kCompletionEnd = "' completata.\r\nPremi il pulsante 'Continua' per terminare.";

TEST(ConverterSession, MissingExportShowsTheBoxAndWritesNothing) {
  ProgramDir dir;
  const auto result = RunOnce(sample::kProgram, dir.path());
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(result.exitStatus, kExitFailed);
  ASSERT_EQ(result.desktop.boxes.size(), 1u);
  EXPECT_EQ(result.desktop.boxes[0].title, "sample_converter");
  // The box names the full path that was looked for.
  EXPECT_EQ(result.desktop.boxes[0].text, "Non trovo il file originale in '" + dir.path().string() +
                                              "/sample.tab', quindi non posso continuare...");
  // When the export is missing, the message area is never set at all.
  EXPECT_EQ(result.desktop.setTextCalls, 0);
  EXPECT_TRUE(dir.Files().empty());
}

// A directory cannot be read as the export, so it gives the same failure as no file.
TEST(ConverterSession, ADirectoryWithTheExportsNameCountsAsMissing) {
  ProgramDir dir;
  std::filesystem::create_directory(dir.path() / "sample.tab");
  const auto result = RunOnce(sample::kProgram, dir.path());
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(result.exitStatus, kExitFailed);
  EXPECT_EQ(result.desktop.boxes.size(), 1u);
}

TEST(ConverterSession, RunsOnceOnTheFirstActivationAndEnablesTheButton) {
  ProgramDir dir;
  dir.Write("sample.tab", "rossi\tuno\tS1\r\nbianchi\t\tS1\r\n");
  PosixFileSystem files;
  testing::RecordingDesktop desktop;
  ConverterSession session(
      sample::kProgram, desktop, files, [] { return testing::kTestStamp; }, dir.path());
  int activationsDuringNotice = 0;
  // An activation that arrives while a notice is showing must not start a second run; the button
  // stays disabled until the run ends.
  desktop.onBox = [&](const testing::RecordedBox&) {
    session.Activate();  // the window regains activity around the notice
    ++activationsDuringNotice;
    EXPECT_FALSE(desktop.buttonEnabled);
  };
  // Load only reads the export: nothing is shown and nothing runs until the first activation.
  ASSERT_TRUE(session.Load());
  EXPECT_EQ(desktop.text, "");
  EXPECT_FALSE(desktop.buttonEnabled);
  EXPECT_EQ(session.state(), ConverterSession::State::kReady);

  session.Activate();
  EXPECT_EQ(activationsDuringNotice, 1);
  EXPECT_TRUE(desktop.buttonEnabled);
  EXPECT_EQ(session.state(), ConverterSession::State::kDone);
  const std::string text = desktop.text;
  EXPECT_EQ(text,
            "Alunno ROSSI\r\nAlunno BIANCHI\r\nValore assente.\r\n"
            "Riepilogo: 2 alunni elencati, 1 con problemi, 0 righe non considerate.\r\n"
            "Generazione documento '" +
                dir.path().string() + "/SAMPLE_S1.TXT" + kCompletionEnd);

  // Later activations repeat nothing: the text and the notice count stay the same.
  session.Activate();  // the operator comes back to the window later
  EXPECT_EQ(desktop.text, text);
  EXPECT_EQ(desktop.Notices().size(), 1u);
  // After success the directory holds the export, the final document and the dated archive copy,
  // with the same bytes in both; no working file is left.
  EXPECT_EQ(dir.Files(),
            (Files{{"sample.tab", "rossi\tuno\tS1\r\nbianchi\t\tS1\r\n"},
                   {"SAMPLE_S1.TXT", "HEADER|\r\nROSSI|UNO|\r\nBIANCHI||\r\n"},
                   {"SAMPLE_S1_2011-03-09.txt", "HEADER|\r\nROSSI|UNO|\r\nBIANCHI||\r\n"}}));
  EXPECT_EQ(session.exitStatus(), kExitDocument);

  // The desktop is closed only by Continue, not by the end of the run.
  EXPECT_EQ(desktop.closeCalls, 0);
  session.Continue();
  EXPECT_EQ(desktop.closeCalls, 1);
  EXPECT_EQ(session.state(), ConverterSession::State::kEnded);
}

// With no records there is no site code, so the final name ends in an empty site, and the document
// is the header alone.
TEST(ConverterSession, AnEmptyExportCompletesWithTheCompletionTextAlone) {
  ProgramDir dir;
  dir.Write("sample.tab", "");
  const auto result = RunOnce(sample::kProgram, dir.path());
  EXPECT_EQ(result.exitStatus, kExitDocument);
  EXPECT_EQ(result.desktop.text,
            "Riepilogo: 0 alunni elencati, 0 con problemi, 0 righe non considerate.\r\n"
            "Generazione documento '" +
                dir.path().string() + "/SAMPLE_.TXT" + kCompletionEnd);
  EXPECT_EQ(dir.Read("SAMPLE_.TXT"), "HEADER|\r\n");
}

TEST(ConverterSession, EmptyLinesLeaveNoTrace) {
  ProgramDir dir;
  dir.Write("sample.tab", "\r\nrossi\tuno\tS1\r\n\r\n\r\n");
  const auto result = RunOnce(sample::kProgram, dir.path());
  EXPECT_EQ(result.exitStatus, kExitDocument);
  // An empty line holds no record: the summary does not count it as passed over either.
  EXPECT_EQ(result.desktop.text.rfind("Alunno ROSSI\r\nRiepilogo: 1 alunni elencati, 0 con "
                                      "problemi, 0 righe non considerate.\r\nGenerazione",
                                      0),
            0u);
  EXPECT_TRUE(result.desktop.boxes.empty());
}

TEST(ConverterSession, SeveralSitesLeaveNoDocumentAndExitThree) {
  ProgramDir dir;
  dir.Write("sample.tab", "a\t1\tS1\r\nb\t2\tS2\r\n");
  dir.Write("SAMPLE_S2.TXT", "an earlier good document");
  const auto result = RunOnce(sample::kProgram, dir.path());
  EXPECT_EQ(result.exitStatus, kExitSeveralSites);
  // The button stays enabled, so the operator can still end the refused run.
  EXPECT_TRUE(result.desktop.buttonEnabled);
  EXPECT_EQ(result.desktop.text,
            "Alunno A\r\nAlunno B\r\n"
            "Riepilogo: 2 alunni elencati, 0 con problemi, 0 righe non considerate.\r\n" +
                SeveralSitesWarning());
  // A document from an earlier run under the second site's name is left alone, and nothing new is
  // written.
  EXPECT_EQ(dir.Files(), (Files{{"sample.tab", "a\t1\tS1\r\nb\t2\tS2\r\n"},
                                {"SAMPLE_S2.TXT", "an earlier good document"}}));
}

TEST(ConverterSession, AFailureMidRunShowsTheErrorBoxAndLeavesTheFilesAsTheyWere) {
  ProgramDir dir;
  // The "crash" field in the second record makes the sample program fail partway through the run.
  dir.Write("sample.tab", "a\t1\tS1\r\nb\tcrash\tS1\r\nc\t3\tS1\r\n");
  dir.Write("SAMPLE_S1.TXT", "an earlier good document");
  const auto result = RunOnce(sample::kProgram, dir.path());
  EXPECT_EQ(result.exitStatus, kExitFailed);
  EXPECT_EQ(result.state, ConverterSession::State::kEnded);
  EXPECT_FALSE(result.desktop.buttonEnabled);
  EXPECT_EQ(result.desktop.closeCalls, 1);
  ASSERT_EQ(result.desktop.boxes.size(), 1u);
  EXPECT_EQ(result.desktop.boxes[0].title, "sample_converter");
  EXPECT_EQ(result.desktop.boxes[0].text,
            "Il campo 40 manca nella riga 2 del file di esportazione: la riga ha 3 campi.\r\n\r\n"
            "Elaborazione interrotta: i file gi\xE0 scritti restano come sono.");
  EXPECT_EQ(result.desktop.text, "Alunno A\r\n");
  EXPECT_EQ(dir.Read("SAMPLE_S1.TXT"), "an earlier good document");
  // The working file is left holding the header and the first record, which were handed over
  // before the failure.
  EXPECT_EQ(dir.Read(kWorking), "HEADER|\r\nA|1|\r\n");  // the lines handed over so far
}

// Every file operation of the run made to fail in turn: the run ends through the error box,
// no completion text is shown, no temporary file remains, and the earlier final document is
// intact unless the copy that replaces it had already been made when the archive rename failed.
TEST(ConverterSession, EveryInjectedFileFaultEndsTheRunCleanly) {
  struct Fault {
    FileCall call;
    int error;
    std::string reason;
  };
  // Each fault pairs a file operation with an errno value and the reason text that the error box
  // must contain for it.
  const std::vector<Fault> faults = {
      {FileCall::kRead, EACCES, "accesso negato"},
      {FileCall::kCreate, EROFS, "il disco \xE8 protetto in scrittura"},
      {FileCall::kWrite, ENOSPC, "spazio su disco esaurito"},
      {FileCall::kClose, EIO, "errore di lettura o scrittura sul disco"},
      {FileCall::kCopy, ENOSPC, "spazio su disco esaurito"},
      {FileCall::kRename, EEXIST, "esiste gi\xE0 un file con questo nome"},
  };
  for (const Fault& fault : faults) {
    ProgramDir dir;
    dir.Write("sample.tab", "a\t1\tS1\r\n");
    dir.Write("SAMPLE_S1.TXT", "an earlier good document");
    FaultyFileSystem files;
    // A fresh directory and a fresh file system for each fault keep one case from affecting the
    // next.
    files.FailOn(fault.call, 1, fault.error);
    const auto result = RunOnce(sample::kProgram, dir.path(), testing::kTestStamp, &files);
    EXPECT_EQ(result.exitStatus, kExitFailed);
    ASSERT_EQ(result.desktop.boxes.size(), 1u);
    EXPECT_NE(result.desktop.boxes[0].text.find(fault.reason), std::string::npos)
        << result.desktop.boxes[0].text;
    EXPECT_EQ(result.desktop.text.find("Generazione"), std::string::npos);
    // When the rename to the archive fails, the copy over the final document has already been
    // made, so only that case finds the new content there.
    EXPECT_EQ(dir.Read("SAMPLE_S1.TXT"),
              fault.call == FileCall::kRename ? "HEADER|\r\nA|1|\r\n" : "an earlier good document");
    // No file whose name contains ".tmp" may remain after any of the faults.
    for (const auto& [name, bytes] : dir.Files()) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
  }
}

TEST(ConverterSession, OutOfMemoryEndsTheRunThroughTheSameBox) {
  ProgramDir dir;
  dir.Write("sample.tab", "a\t1\tS1\r\n");
  // The description is copied, so replacing generateDocument here leaves the shared sample program
  // untouched for the other tests.
  ProgramDescription program = sample::kProgram;
  program.generateDocument = [](RunContext&) -> RunOutcome { throw std::bad_alloc(); };
  const auto result = RunOnce(program, dir.path());
  EXPECT_EQ(result.exitStatus, kExitFailed);
  ASSERT_EQ(result.desktop.boxes.size(), 1u);
  // Running out of memory is reported through the same failure box and exit status as a file
  // fault, with a text that begins with the out-of-memory message.
  EXPECT_EQ(result.desktop.boxes[0].text.rfind("Memoria esaurita", 0), 0u);
}

}  // namespace
}  // namespace frame
