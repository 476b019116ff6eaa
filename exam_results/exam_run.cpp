// The run of the program: every export line is judged, reported and, when good, written; then
// the document is left under its final and archive names, or, when the export mixes school
// sites, removed with a warning.
#include "exam_run.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "document_files.h"
#include "exam_checks.h"
#include "exam_line.h"
#include "exam_record.h"
#include "export_intake.h"
#include "export_reader.h"
#include "leading_number.h"
#include "record_loop.h"
#include "record_notice.h"
#include "site_rule.h"

namespace exam_results {
namespace {

void ReportPupil(frame::RunContext& run, std::string_view pupilName,
                 std::string_view recordMessages) {
  frame::ReportRecord(run, "Alunno " + std::string(pupilName) + " con errori", pupilName,
                      recordMessages);
}

// One export line. A line too short to be an exam record is reported and skipped before the
// selection; records outside the selection leave no trace; every selected record counts for
// the site rule, even one that is then left out for its messages.
void HandleLine(frame::RunContext& run, frame::WorkingDocument& document, frame::SiteRule& sites,
                const frame::ExportRecord& record) {
  if (!IsComplete(record)) {
    ReportPupil(
        run, frame::IncompleteLineLabel(record.FieldOrEmpty(kPupilName), {}, {}, record.lineNumber),
        frame::FieldCountMessage(record));
    return;
  }
  if (!IsSelected(record)) return;
  sites.CountSite(record.Field(kSiteCode));
  // A school year too large for any number to write ends the run at its record, even one
  // that is left out for its messages.
  const std::string schoolYear = frame::LeadingNumberText(record.Field(kSchoolYear));
  const frame::RecordVerdict verdict = CheckExamRecord(record);
  if (verdict.messages.empty()) document.WriteLine(ExamLine(record, schoolYear));
  ReportPupil(run, record.Field(kPupilName), verdict.messages);
}

// A document holds the pupils of one site only: with several, nothing is left and nothing of
// an earlier run is touched. Otherwise the working document becomes the archive copy first and
// the final document is then replaced from it in one step, so a failure at either step leaves
// the final document of an earlier run whole.
frame::RunOutcome Finish(frame::RunContext& run, frame::RunStamp& stamp,
                         const std::filesystem::path& workingName, const frame::SiteRule& sites) {
  if (sites.SeveralSites()) return frame::FinishWithSeveralSites(run, workingName);
  frame::CheckNameCode(sites.lastCode(), "codice meccanografico del plesso");
  const auto finalName = run.ProgramFile(FinalDocumentLiteral(sites.lastCode()));
  // A file of another run under the archive's name is never replaced: a run in the same second
  // takes the next free one.
  const auto archiveName = frame::FreeDatedName(run, stamp, [&](const frame::RunStamp& moment) {
    return ArchiveDocumentLiteral(sites.lastCode(), moment);
  });
  frame::PublishDocument(run, workingName, archiveName, finalName);
  return frame::AnnounceCompletion(run, finalName);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  frame::RunStamp stamp = run.clock();
  frame::ExportLineReader lines(frame::OpenCheckedExport(run));
  frame::SiteRule sites;
  frame::WorkingDocument document = frame::CreateWorkingDocument(run, kWorkingLiteral, stamp);
  const std::filesystem::path workingName = document.name();
  document.WriteLine(kHeaderLine);
  frame::ForEachRecord(run, lines, [&](const frame::ExportRecord& record) {
    HandleLine(run, document, sites, record);
  });
  document.Close();
  return Finish(run, stamp, workingName, sites);
}

}  // namespace

std::string FinalDocumentLiteral(std::string_view siteCode) {
  return "\\VALUTAZIONI_" + std::string(siteCode) + ".TXT";
}

std::string ArchiveDocumentLiteral(std::string_view siteCode, const frame::RunStamp& stamp) {
  return std::string(kWorkingLiteral) + std::string(siteCode) + "-" + stamp.dateText() + "-" +
         stamp.timeText() + ".TXT";
}

const frame::ProgramDescription kProgram{
    .name = "exam_results",
    .caption = "Creazione documento da inviare per rilevazione esiti Esami di Stato - v. 120710",
    .exportLiteral = "\\exam_results.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    .profile = {.removeBreaks = true, .collapseBlanks = true},
    .shape = {.recordFields = kExamFieldCount, .exactFields = false, .emptyEndsRun = true},
    .generateDocument = GenerateDocument,
};

}  // namespace exam_results
