#include "document_files.h"

#include <cerrno>

#include "record_notice.h"
#include "run_failure.h"
#include "text_1252.h"

namespace frame {

std::filesystem::path WorkingName(RunContext& run, std::string_view literal,
                                  const RunStamp& stamp) {
  run.list.workingName =
      run.ProgramFile(std::string(literal) + stamp.dateText() + "-" + stamp.timeText() + ".txt");
  return run.list.workingName;
}

WorkingDocument::WorkingDocument(FileSystem& files, std::filesystem::path name)
    : name_(std::move(name)), file_(files.Create(name_)) {}

WorkingDocument::WorkingDocument(std::unique_ptr<OutputFile> file, std::filesystem::path name)
    : name_(std::move(name)), file_(std::move(file)) {}

namespace {

// How many seconds on a run looks for a free name: far more runs than anyone starts at once.
constexpr int kSecondsToTry = 60;

}  // namespace

WorkingDocument CreateWorkingDocument(RunContext& run, std::string_view literal, RunStamp& stamp) {
  RunStamp tried = stamp;
  for (int attempt = 0; attempt < kSecondsToTry; ++attempt, tried = NextSecond(tried)) {
    std::filesystem::path name = WorkingName(run, literal, tried);
    if (std::unique_ptr<OutputFile> file = run.files.CreateNew(name)) {
      stamp = tried;
      return WorkingDocument(std::move(file), std::move(name));
    }
  }
  ThrowFileFailure(FileOperation::kCreate, WorkingName(run, literal, stamp), EEXIST);
}

std::filesystem::path FreeDatedName(RunContext& run, RunStamp& stamp,
                                    const std::function<std::string(const RunStamp&)>& literalFor) {
  RunStamp tried = stamp;
  for (int attempt = 0; attempt < kSecondsToTry; ++attempt, tried = NextSecond(tried)) {
    std::filesystem::path name = run.ProgramFile(literalFor(tried));
    if (!run.files.Exists(name)) {
      stamp = tried;
      return name;
    }
  }
  // Every name taken: the first one, which the rename then refuses, naming it.
  return run.ProgramFile(literalFor(stamp));
}

void WorkingDocument::WriteLine(std::string_view text) {
  file_->Write(text);
  file_->Write(kLineEnd);
}

void WorkingDocument::Write(std::string_view text) {
  file_->Write(text);
}

void WorkingDocument::Close() {
  file_->Close();
}

std::string CompletionText(const std::filesystem::path& finalDocument) {
  return "Generazione documento '" + PathText(finalDocument) + "' completata." +
         std::string(kLineEnd) + std::string(kContinueSentence);
}

namespace {

bool IsForbiddenInName(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return true;
  return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

void CheckNameCode(std::string_view code, std::string_view what) {
  for (char c : code) {
    if (IsForbiddenInName(c)) {
      throw RunFailure(FailureKind::kInvalidData, std::string(code),
                       "Il " + std::string(what) + " " + QuotedForBox(code) +
                           " contiene caratteri che non possono stare nel nome di un file "
                           "(/ \\ : * ? \" < > | o caratteri di controllo): il documento "
                           "non pu\xF2 essere nominato. Correggere il dato e ripetere.");
    }
  }
}

namespace {

// A step that may fail without changing how the run ends: undoing a publishing that failed (the
// failure that stopped it is the one the operator is told about), or tidying after one that
// succeeded.
void Quietly(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunFailure&) {
  }
}

}  // namespace

void PublishDocument(RunContext& run, const std::filesystem::path& working,
                     const std::filesystem::path& archive,
                     const std::filesystem::path& finalDocument, bool replaceArchive) {
  FileSystem& files = run.files;
  std::filesystem::path earlier;
  // Only a document is set aside; anything else under the name (a folder) makes the rename below
  // fail, naming it.
  if (replaceArchive && files.IsVisibleFile(archive)) {
    std::filesystem::path aside(".");
    aside += archive.filename();
    aside += ".precedente";
    earlier = archive.parent_path() / aside;
    files.RenameNoReplace(archive, earlier);
  }
  const auto restoreEarlier = [&] {
    if (!earlier.empty()) Quietly([&] { files.RenameNoReplace(earlier, archive); });
  };
  try {
    files.RenameNoReplace(working, archive);
  } catch (...) {
    restoreEarlier();
    throw;
  }
  try {
    files.CopyReplacing(archive, finalDocument);
  } catch (...) {
    Quietly([&] { files.RenameNoReplace(archive, working); });
    restoreEarlier();
    throw;
  }
  // Both documents are in place: the run has done its work. An earlier archive that cannot be
  // deleted stays under its hidden name rather than turning a finished run into a failed one.
  if (!earlier.empty()) Quietly([&] { files.Remove(earlier); });
}

RunOutcome AnnounceCompletion(RunContext& run, const std::filesystem::path& finalDocument) {
  AppendSummary(run);
  AppendEntry(run, CompletionText(finalDocument));
  return RunOutcome::kDocumentWritten;
}

}  // namespace frame
