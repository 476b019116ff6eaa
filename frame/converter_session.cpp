/*
 * Drives one converter run through its states: Load finds the export, Activate runs the program's
 * generateDocument once and sets the exit status, and Continue closes the desktop. Activate does
 * nothing until Load has succeeded. Every exception that escapes the run is caught in Activate and
 * handed to EndWithFailure, which shows the error box, sets exit status 1 and closes the desktop.
 */
#include "converter_session.h"

#include <exception>
#include <new>

#include "run_failure.h"
#include "site_rule.h"
#include "text_1252.h"

namespace frame {

ConverterSession::ConverterSession(const ProgramDescription& program, Desktop& desktop,
                                   FileSystem& files, Clock clock,
                                   std::filesystem::path programDirectory)
    : program_(program),
      run_{desktop, files,           std::move(clock), std::move(programDirectory),
           {},      program.profile, program.shape} {}

std::string MissingExportText(const std::filesystem::path& exportPath) {
  return "Non trovo il file originale in '" + PathText(exportPath) +
         "', quindi non posso continuare...";
}

bool ConverterSession::Load() {
  state_ = State::kLoading;
  try {
    // ProgramFile may throw RunFailure, which ends the session with the error box before the
    // export is looked for.
    run_.exportPath = run_.ProgramFile(program_.exportLiteral);
  } catch (const RunFailure& failure) {
    EndWithFailure(failure.text());
    return false;
  }
  // A missing export shows only the missing-file box and ends the state with status 1; the desktop
  // is not closed here.
  if (!run_.files.IsVisibleFile(run_.exportPath)) {
    run_.desktop.ShowMessageBox(MissingExportText(run_.exportPath), program_.name);
    state_ = State::kEnded;
    exitStatus_ = kExitFailed;
    return false;
  }
  // The run starts with an empty message area and a disabled button, which Activate reads as the
  // sign that no run has finished yet.
  run_.desktop.SetMessageText("");
  run_.desktop.SetButtonEnabled(false);
  state_ = State::kReady;
  return true;
}

void ConverterSession::Activate() {
  // An enabled button or any state other than kReady, kRunning during the run included, makes a
  // second activation do nothing.
  if (state_ != State::kReady || run_.desktop.ButtonEnabled()) return;
  state_ = State::kRunning;
  try {
    const RunOutcome outcome = program_.generateDocument(run_);
    // A run with pupils of several sites completes but leaves no document, so it exits with 3
    // rather than 0.
    exitStatus_ = outcome == RunOutcome::kSeveralSites ? kExitSeveralSites : kExitDocument;
    if (outcome == RunOutcome::kSeveralSites) {
      run_.desktop.ShowNoDocumentBox(SeveralSitesBoxText(), program_.name);
    }
  } catch (const RunFailure& failure) {
    EndWithFailure(failure.text());
    return;
  } catch (const std::bad_alloc&) {
    EndWithFailure(
        "Memoria esaurita: il file di esportazione \xE8 troppo grande per questo "
        "computer.");
    return;
  } catch (const std::exception& error) {
    EndWithFailure("Errore imprevisto: " + Utf8To1252(error.what()) + ".");
    return;
  } catch (...) {
    EndWithFailure("Errore imprevisto.");
    return;
  }
  run_.desktop.SetButtonEnabled(true);
  state_ = State::kDone;
}

void ConverterSession::Continue() {
  // After an earlier end, whether by failure or by a first Continue, nothing more happens, so the
  // desktop is closed once.
  if (state_ == State::kEnded) return;
  state_ = State::kEnded;
  run_.desktop.Close();
}

void ConverterSession::EndWithFailure(const std::string& text) {
  state_ = State::kEnded;
  exitStatus_ = kExitFailed;
  // Two line ends leave a blank line between the failure text and the closing sentence.
  run_.desktop.ShowMessageBox(text + std::string(kLineEnd) + std::string(kLineEnd) +
                                  "Elaborazione interrotta: i file gi\xE0 scritti restano come "
                                  "sono.",
                              program_.name);
  run_.desktop.Close();
}

}  // namespace frame
