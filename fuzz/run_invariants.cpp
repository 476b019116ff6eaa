/*
 * Checks that a finished converter run kept its promises, given the run's recorded result, the
 * program directory and the export bytes the run was given. BrokenRunPromise first checks what the
 * run left on disk: nothing beside the program directory, only regular, non-hidden files inside
 * it, and the export unchanged. It then hands over to the check for the exit status. Each check
 * returns an empty string when every promise holds, or else a sentence naming the first one
 * broken.
 */
#include "run_invariants.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "converter_session.h"
#include "document_files.h"
#include "record_notice.h"
#include "site_rule.h"
#include "text_1252.h"

namespace fuzzing {
namespace {

using frame::testing::RecordingDesktop;
using frame::testing::RunResult;
namespace fs = std::filesystem;

constexpr std::string_view kCompletionOpening = "Generazione documento '";

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every box but the last `failureBoxes` must be a record notice.
bool OnlyNotices(const RecordingDesktop& desktop, std::size_t failureBoxes) {
  // With fewer boxes than failure boxes, the promised last boxes cannot all be there. For example,
  // three boxes with one failure box checks only the first two for the notice title.
  if (desktop.boxes.size() < failureBoxes) return false;
  for (std::size_t i = 0; i + failureBoxes < desktop.boxes.size(); ++i) {
    if (desktop.boxes[i].title != frame::kNoticeTitle) return false;
  }
  return true;
}

// The text appended last starts on a line of its own.
bool StartsOwnLine(std::string_view text, std::size_t position) {
  // A text appended at position 0 starts a line by itself; elsewhere, the text before it must end
  // with the line end.
  return position == 0 || text.substr(0, position).ends_with(frame::kLineEnd);
}

std::string CheckCompleted(const RunResult& result, const std::vector<fs::path>& files) {
  const std::string& text = result.desktop.text;
  if (result.state != frame::ConverterSession::State::kDone || !result.desktop.buttonEnabled) {
    return "completed run not in its finished state";
  }
  if (!OnlyNotices(result.desktop, 0)) return "completed run showed a box that is no notice";
  // The last opening is taken, and the text from it to the very end must equal one document's
  // completion text. Nothing may follow the completion text.
  const std::size_t opening = text.rfind(kCompletionOpening);
  if (opening == std::string::npos || !StartsOwnLine(text, opening)) {
    return "completed run without the completion text on a line of its own";
  }
  for (const fs::path& file : files) {
    if (text.substr(opening) == frame::CompletionText(file)) return {};
  }
  return "the completion text names no document of the program directory";
}

std::string CheckSeveralSites(const RunResult& result, const std::vector<fs::path>& files) {
  const std::string& text = result.desktop.text;
  const std::string warning = frame::SeveralSitesWarning();
  if (result.state != frame::ConverterSession::State::kDone || !result.desktop.buttonEnabled) {
    return "several-sites run not in its finished state";
  }
  // The notices, then one box that says no document was left, before "Continua" is enabled.
  const std::vector<frame::testing::RecordedBox>& boxes = result.desktop.boxes;
  if (boxes.empty() || boxes.back().text != frame::SeveralSitesBoxText() ||
      !OnlyNotices(result.desktop, 1)) {
    return "several-sites run without exactly one box saying so, after the notices";
  }
  if (!EndsWith(text, warning) || !StartsOwnLine(text, text.size() - warning.size())) {
    return "several-sites run without the warning closing the message area";
  }
  // Only one file may remain in the program directory; any second file is taken as a document left
  // behind.
  if (files.size() != 1) return "several-sites run left a document";
  return {};
}

std::string CheckFailed(const frame::ProgramDescription& program, const RunResult& result) {
  const RecordingDesktop& desktop = result.desktop;
  // A failed run must have ended with the button still disabled and Close called exactly once.
  if (result.state != frame::ConverterSession::State::kEnded || desktop.buttonEnabled ||
      desktop.closeCalls != 1) {
    return "failed run not ended";
  }
  if (desktop.boxes.empty() || desktop.boxes.back().title != program.name ||
      desktop.boxes.back().text.empty() || !OnlyNotices(desktop, 1)) {
    return "failed run without exactly one error box, last, titled with the program's name";
  }
  // Neither the completion opening nor the several-sites warning may appear anywhere in the
  // message area.
  if (desktop.text.find(kCompletionOpening) != std::string::npos ||
      desktop.text.find(frame::SeveralSitesWarning()) != std::string::npos) {
    return "failed run shows a completion";
  }
  return {};
}

}  // namespace

std::string BrokenRunPromise(const frame::ProgramDescription& program, const RunResult& result,
                             const fs::path& programDirectory, std::string_view exportBytes) {
  if (!result.loaded) return "the export written for the run was not found";

  // The program directory must be the only entry in its parent. A file the run wrote outside it is
  // reported by its path.
  for (const auto& entry : fs::directory_iterator(programDirectory.parent_path())) {
    if (entry.path() != programDirectory) {
      return "a file beside the program directory: " + entry.path().string();
    }
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(programDirectory)) {
    const std::string name = entry.path().filename().string();
    // Symbolic links and anything that is not a regular file, such as a directory, break the
    // promise.
    if (!entry.is_regular_file() || entry.is_symlink()) return "not a regular file: " + name;
    if (name.starts_with(".")) return "a temporary or hidden file left: " + name;
    files.push_back(entry.path());
  }
  // The export's file name is the program's export literal without its first character; its bytes
  // must match those given to the run.
  const fs::path exportFile = programDirectory / std::string(program.exportLiteral.substr(1));
  if (ReadBytes(exportFile) != exportBytes) return "the export was changed";

  switch (result.exitStatus) {
    case frame::kExitDocument:
      return CheckCompleted(result, files);
    case frame::kExitSeveralSites:
      return CheckSeveralSites(result, files);
    case frame::kExitFailed:
      return CheckFailed(program, result);
    // Any exit status other than the three above breaks the promise, and its number is reported.
    default:
      return "exit status " + std::to_string(result.exitStatus);
  }
}

}  // namespace fuzzing
