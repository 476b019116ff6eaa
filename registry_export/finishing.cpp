#include "finishing.h"

#include "document_files.h"
#include "document_names.h"

namespace registry_export {

frame::RunOutcome FinishDocument(frame::RunContext& run,
                                 const std::filesystem::path& workingDocument,
                                 const frame::RunStamp& stamp, std::string_view lastSchoolCode,
                                 std::string_view lastSchoolYear) {
  // The office pastes the list of pupils and their problems into its own records; the
  // completion text is not part of it, so this comes before it.
  run.desktop.SetClipboardText(run.desktop.MessageText());

  const std::optional<std::string> nextYear = NextYear(lastSchoolYear);
  if (!nextYear) ThrowUnusableSchoolYear(lastSchoolYear, workingDocument);
  frame::CheckNameCode(lastSchoolCode, "codice meccanografico della scuola");
  const auto finalDocument = run.ProgramFile(FinalDocumentLiteral(*nextYear, lastSchoolCode));
  const auto archiveDocument =
      run.ProgramFile(ArchiveDocumentLiteral(*nextYear, lastSchoolCode, stamp));
  frame::PublishDocument(run, workingDocument, archiveDocument, finalDocument);
  return frame::AnnounceCompletion(run, finalDocument);
}

}  // namespace registry_export
