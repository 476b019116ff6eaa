#include "survey_finishing.h"

#include "run_failure.h"
#include "survey_names.h"
#include "text_1252.h"

namespace section_survey {
namespace {

// The longest file name the common file systems take, in bytes of the platform's encoding.
constexpr std::size_t kLongestFileName = 255;

// A school code far too long would make the archive name impossible only at the rename, after
// the copy had already replaced the final document of an earlier run; it is refused first.
void CheckArchiveNameLength(const std::filesystem::path& archive, std::string_view schoolCode) {
  if (archive.filename().native().size() <= kLongestFileName) return;
  throw frame::RunFailure(frame::FailureKind::kInvalidData, std::string(schoolCode),
                          "Il codice meccanografico della scuola '" +
                              std::string(frame::FirstChars(schoolCode, 40)) +
                              "...' \xE8 troppo lungo per il nome del documento di archivio. "
                              "Correggere il dato e ripetere.");
}

}  // namespace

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
  CheckArchiveNameLength(archiveDocument, sites.lastCode);

  run.files.CopyReplacing(workingDocument, finalDocument);
  // A second run of the same day for the same school and kind replaces the earlier archive.
  if (run.files.Exists(archiveDocument)) run.files.Remove(archiveDocument);
  run.files.RenameNoReplace(workingDocument, archiveDocument);
  return frame::AnnounceCompletion(run, finalDocument);
}

}  // namespace section_survey
