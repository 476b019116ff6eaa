#include "survey_finishing.h"

#include "document_files.h"
#include "survey_names.h"

namespace section_survey {

frame::RunOutcome FinishSurveyDocument(frame::RunContext& run,
                                       const std::filesystem::path& workingDocument,
                                       const frame::RunStamp& stamp, std::string_view documentKind,
                                       const frame::SiteRuleState& sites) {
  // One transmission may carry one school site only. Decided before any copy, so that the
  // documents of an earlier good run are not replaced by a document that is then withdrawn.
  if (sites.SeveralSites()) return frame::FinishWithSeveralSites(run, workingDocument);

  frame::CheckNameCode(sites.lastCode, "codice meccanografico della scuola");
  const std::filesystem::path finalDocument = run.ProgramFile(kFinalLiteral);
  const std::filesystem::path archiveDocument =
      run.ProgramFile(ArchiveLiteral(sites.lastCode, stamp.dateText(), documentKind));
  // A second run of the same day for the same school and kind replaces the earlier archive.
  if (run.files.Exists(archiveDocument)) run.files.Remove(archiveDocument);
  frame::PublishDocument(run, workingDocument, archiveDocument, finalDocument);
  return frame::AnnounceCompletion(run, finalDocument);
}

}  // namespace section_survey
