/*
 * Prepares a program directory that has seen one good terminal run, then inspects it after a
 * second run. The EarlierRun constructor writes the export, gives the directory to the run's user,
 * runs the program, takes the final document's path from the completion line, appends a marker
 * line to every other file and waits for the clock to tick. A test then alters the directory,
 * calls Remember to keep its names and document bytes, calls RunAgain, and checks with
 * DocumentsIntact, NoTemporaryFile and NothingNew; Remember must come after the alterations and
 * before the second run. ComingStampTexts and ComingArchiveNames predict the names a second run
 * may take.
 */
#include "earlier_run.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using frame::testing::ProcessResult;
using frame::testing::ProcessSetup;
using frame::testing::RunProcess;

constexpr unsigned kUnprivilegedUser = 65534;
// The completion line on standard output wraps the final document's path between these two texts.
constexpr std::string_view kCompletionOpening = "Generazione documento '";
constexpr std::string_view kCompletionClosing = "' completata.";

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ProcessResult RunInTerminal(const Converter& converter, const fs::path& dir, ProcessSetup setup) {
  return RunProcess(converter.executable, {"--console", "--yes", "--dir", dir.string()}, {}, setup);
}

ProcessSetup AsUser(std::optional<unsigned> userId) {
  ProcessSetup setup;
  setup.userId = userId;
  return setup;
}

// Polls every 20 ms until the seconds-resolution clock changes, so a run started after this cannot
// take the first run's stamp.
void WaitForNextSecond() {
  const std::time_t start = std::time(nullptr);
  while (std::time(nullptr) == start) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

Operator UnprivilegedOperator(const Converter& converter) {
  // A non-root user is already bound by permission bits, so the program runs as the test's own
  // user.
  if (::geteuid() != 0) return {.available = true, .userId = std::nullopt};
  // Cached per program name, so each program is probed once per test process.
  static std::map<std::string, bool> works;
  if (!works.contains(converter.name)) {
    const ProcessResult probe =
        RunProcess(converter.executable, {"--version"}, {}, AsUser(kUnprivilegedUser));
    // Only a zero exit of the probe counts; anything else makes the operator unavailable and the
    // test skips.
    works[converter.name] = probe.exitStatus == 0;
  }
  if (!works[converter.name]) return {};
  return {.available = true, .userId = kUnprivilegedUser};
}

void GiveTo(const fs::path& dir, std::optional<unsigned> userId) {
  if (!userId) return;
  const auto give = [&](const fs::path& path) {
    // lchown changes a symbolic link itself rather than its target; a failure is reported without
    // stopping the loop.
    if (::lchown(path.c_str(), *userId, *userId) != 0) {
      ADD_FAILURE() << "cannot give " << path << " to user " << *userId;
    }
  };
  give(dir);
  for (const auto& entry : fs::recursive_directory_iterator(dir)) give(entry.path());
}

EarlierRun::EarlierRun(const Converter& converter, const std::string& exportBytes,
                       std::optional<unsigned> userId)
    : converter_(converter), userId_(userId) {
  dir_.Write(converter_.exportName, exportBytes);
  // Done before the first run so that the program, running as that user, can write in the
  // directory.
  GiveTo(dir(), userId_);
  const ProcessResult first = RunInTerminal(converter_, dir(), AsUser(userId_));
  // The last completion texts count; both must be found and in order, or the test fails.
  const std::size_t opening = first.out.rfind(kCompletionOpening);
  const std::size_t closing = first.out.rfind(kCompletionClosing);
  if (first.exitStatus != 0 || opening == std::string::npos || closing == std::string::npos ||
      closing < opening) {
    ADD_FAILURE() << "the first run of " << converter_.name << " left no document: exit "
                  << first.exitStatus << "\n"
                  << first.err;
    // Returning here leaves `final_` empty and skips the marking and the wait; callers check
    // HasFailure().
    return;
  }
  const std::size_t start = opening + kCompletionOpening.size();
  final_ = first.out.substr(start, closing - start);
  for (const auto& entry : fs::directory_iterator(dir())) {
    // The export stays unmarked so the second run reads the same export as the first.
    if (entry.path().filename() == converter_.exportName) continue;
    // The unnamed stream appends and closes at the end of the statement.
    std::ofstream(entry.path(), std::ios::binary | std::ios::app)
        << "documento di una elaborazione precedente\r\n";
  }
  WaitForNextSecond();
}

std::optional<fs::path> EarlierRun::archive() const {
  for (const auto& entry : fs::directory_iterator(dir())) {
    // The first match in directory order, which is unspecified, so with several candidates any of
    // them may come back.
    if (entry.is_regular_file() && entry.path() != final_ && entry.path() != exportFile()) {
      return entry.path();
    }
  }
  return std::nullopt;
}

std::set<std::string> EarlierRun::Names() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void EarlierRun::Remember() {
  rememberedNames_ = Names();
  rememberedDocuments_.clear();
  // An archive named by the day alone is replaced by a later run of that day, but only by one
  // that completes: it is remembered like every other document.
  for (const auto& entry : fs::directory_iterator(dir())) {
    // Directories a test puts in place are kept among the names but not among the documents.
    if (!entry.is_regular_file() || entry.path() == exportFile()) continue;
    rememberedDocuments_[entry.path().filename().string()] = ReadBytes(entry.path());
  }
}

ProcessResult EarlierRun::RunAgain(ProcessSetup setup) const {
  // Overrides any user in `setup`, so the second run always runs as the first run's user.
  setup.userId = userId_;
  return RunInTerminal(converter_, dir(), setup);
}

::testing::AssertionResult EarlierRun::DocumentsIntact() const {
  for (const auto& [name, bytes] : rememberedDocuments_) {
    const fs::path file = dir() / name;
    // A remembered document that was removed or replaced by a directory fails here before its
    // bytes are read.
    if (!fs::is_regular_file(file)) return ::testing::AssertionFailure() << name << " is gone";
    if (ReadBytes(file) != bytes) return ::testing::AssertionFailure() << name << " changed";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EarlierRun::NoTemporaryFile() const {
  for (const std::string& name : Names()) {
    // A leading dot marks a hidden file.
    if (name.starts_with(".")) return ::testing::AssertionFailure() << name << " left behind";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EarlierRun::NothingNew() const {
  for (const std::string& name : Names()) {
    // Only names added since Remember count; removed ones are DocumentsIntact's concern.
    if (!rememberedNames_.contains(name)) {
      return ::testing::AssertionFailure() << name << " was written";
    }
  }
  return ::testing::AssertionSuccess();
}

namespace {

// Where a text of the given shape ('9' for any digit, other characters as they are) first
// stands in a name.
std::size_t FindShape(std::string_view name, std::string_view shape) {
  // Tries each start position where the whole shape fits; for example shape "99-9" in "a1b22-3c"
  // fails at 0 to 2 and fits at 3.
  for (std::size_t at = 0; at + shape.size() <= name.size(); ++at) {
    bool fits = true;
    for (std::size_t i = 0; i < shape.size() && fits; ++i) {
      const char c = name[at + i];
      fits = shape[i] == '9' ? c >= '0' && c <= '9' : c == shape[i];
    }
    if (fits) return at;
  }
  return std::string_view::npos;
}

}  // namespace

ComingArchives ComingArchiveNames(const EarlierRun& earlier, ArchiveName kind, int seconds) {
  const std::optional<fs::path> archive = earlier.archive();
  if (!archive) return {};
  const std::string name = archive->filename().string();
  // Only kTimed takes the full date-and-time shape; kDaily and kNone take the date alone.
  const std::string_view shape = kind == ArchiveName::kTimed ? "9999-99-99-99-99-99" : "9999-99-99";
  const std::size_t at = FindShape(name, shape);
  if (at == std::string_view::npos) return {};
  // Tests expect this start of the name in the error box, since it is the same whichever second
  // the run takes.
  ComingArchives coming{.nameStart = name.substr(0, at), .names = {}};
  const std::string nameEnd = name.substr(at + shape.size());
  for (const std::string& text : ComingStampTexts(seconds)) {
    // The stamp is cut to the shape's length, so for the date shape many seconds give the same
    // name and the list repeats it.
    coming.names.push_back(earlier.dir() /
                           (coming.nameStart + text.substr(0, shape.size()) + nameEnd));
  }
  return coming;
}

std::vector<std::string> ComingStampTexts(int seconds) {
  std::vector<std::string> texts;
  const std::time_t now = std::time(nullptr);
  // Both ends included, so `seconds` of 60 gives 62 texts.
  for (std::time_t moment = now - 1; moment <= now + seconds; ++moment) {
    std::tm local{};
    ::localtime_r(&moment, &local);
    char text[32];
    // The buffer holds the 19-character stamp and its terminator.
    std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
    texts.emplace_back(text);
  }
  return texts;
}

}  // namespace reliability
