#include "document_files.h"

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
         std::string(kLineEnd) + "Premi il pulsante 'Continua' per terminare.";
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

void PublishDocument(RunContext& run, const std::filesystem::path& working,
                     const std::filesystem::path& archive,
                     const std::filesystem::path& finalDocument) {
  run.files.RenameNoReplace(working, archive);
  run.files.CopyReplacing(archive, finalDocument);
}

RunOutcome AnnounceCompletion(RunContext& run, const std::filesystem::path& finalDocument) {
  AppendSummary(run);
  AppendEntry(run, CompletionText(finalDocument));
  return RunOutcome::kDocumentWritten;
}

}  // namespace frame
