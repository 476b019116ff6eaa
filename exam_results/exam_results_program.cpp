// The run of the program: every export line is judged, reported and, when good, written; then
// the document is left under its final and archive names, or, when the export mixes school
// sites, removed with a warning.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document_files.h"
#include "exam_checks.h"
#include "exam_line.h"
#include "exam_names.h"
#include "exam_record.h"
#include "exam_results_program.h"
#include "export_reader.h"
#include "record_notice.h"

namespace exam_results {
namespace {

void ReportPupil(frame::Desktop& desktop, std::string_view pupilName,
                 const std::vector<std::string>& messages) {
  std::string recordMessages;
  for (const std::string& message : messages) frame::AddMessage(recordMessages, message);
  frame::ReportRecord(desktop, "Alunno " + std::string(pupilName) + " con errori", pupilName,
                      recordMessages);
}

// One export line. A line too short to be an exam record is reported and skipped before the
// selection; records outside the selection leave no trace; every selected record counts for
// the site rule, even one that is then left out for its messages.
void HandleLine(frame::RunContext& run, frame::WorkingDocument& document,
                frame::SiteRuleState& sites, const frame::ExportRecord& record) {
  if (record.FieldCount() < kExamFieldCount) {
    ReportPupil(run.desktop, record.FieldOrEmpty(kPupilName), {frame::FieldCountMessage(record)});
    return;
  }
  if (!IsSelected(record)) return;
  sites.See(record.Field(kSiteCode));
  const std::vector<std::string> messages = CheckExamRecord(record);
  const std::string pupilLine = BuildExamLine(record);
  if (messages.empty()) document.WriteLine(pupilLine);
  ReportPupil(run.desktop, record.Field(kPupilName), messages);
}

// A document holds the pupils of one site only: with several, nothing is left and nothing of
// an earlier run is touched. Otherwise the working document becomes the archive copy first and
// the final document is then replaced from it in one step, so a failure at either step leaves
// the final document of an earlier run whole.
frame::RunOutcome Finish(frame::RunContext& run, const frame::RunStamp& stamp,
                         const std::filesystem::path& workingName,
                         const frame::SiteRuleState& sites) {
  if (sites.SeveralSites()) return frame::FinishWithSeveralSites(run, workingName);
  frame::CheckNameCode(sites.lastCode, "codice meccanografico del plesso");
  const auto finalName = run.ProgramFile(FinalDocumentLiteral(sites.lastCode));
  const auto archiveName = run.ProgramFile(ArchiveDocumentLiteral(sites.lastCode, stamp));
  frame::PublishDocument(run, workingName, archiveName, finalName);
  return frame::AnnounceCompletion(run, finalName);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  const frame::RunStamp stamp = run.clock();
  const auto workingName = frame::WorkingName(run, kWorkingLiteral, stamp);
  const frame::ExportLines lines = frame::ReadExportLines(run.files, run.exportPath);
  frame::SiteRuleState sites;
  frame::WorkingDocument document(run.files, workingName);
  document.WriteLine(kHeaderLine);
  frame::ForEachRecord(lines, run.profile, [&](const frame::ExportRecord& record) {
    HandleLine(run, document, sites, record);
  });
  document.Close();
  return Finish(run, stamp, workingName, sites);
}

}  // namespace

const frame::ProgramDescription kProgram{
    .name = "exam_results",
    .caption = "Creazione documento da inviare per rilevazione esiti Esami di Stato - v. 120710",
    .exportLiteral = "\\exam_results.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    .profile = {.removeBreaks = true, .collapseBlanks = true},
    .generateDocument = GenerateDocument,
};

}  // namespace exam_results
