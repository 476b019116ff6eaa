// A converter whose run leaves a pupil list on the clipboard, as registry_export does, and then
// fails: its error box (confirmed by the test setting) ends the program through the window's
// own end, where the toolkit hands the clipboard to a clipboard manager.
#include "program_main.h"
#include "run_failure.h"

// In the sanitizer build: the session bus library that the toolkit's X11 platform loads keeps
// its connection data until the process ends, and the toolkit never shuts it down; that memory
// is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  run.desktop.SetClipboardText(
      "Alunno ROSSI MARIO\r\nAlunno COSTA N\xCC"
      "COL\xD2\r\n");
  throw frame::RunFailure(frame::FailureKind::kUnexpected, "prova", "Fine della prova.");
}

const frame::ProgramDescription kProgram{
    .name = "clipboard_converter",
    .caption = "Prova degli appunti",
    .exportLiteral = "\\sample.tab",
    .profile = {},
    .shape = {},
    .generateDocument = GenerateDocument,
};

}  // namespace

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, kProgram);
}
