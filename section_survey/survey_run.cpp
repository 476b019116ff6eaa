#include "survey_run.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document_files.h"
#include "export_intake.h"
#include "export_reader.h"
#include "record_loop.h"
#include "record_notice.h"
#include "site_rule.h"
#include "survey_checks.h"
#include "survey_line.h"
#include "survey_record.h"

namespace section_survey {
namespace {

// What the pupils of a run share: the document kind fixed by the first pupil, the section
// letters handed out so far and the school sites seen.
struct SurveyRun {
  std::string documentKind;
  SectionLetters letters;
  frame::SiteRule sites;
};

// A line with a school code but too few fields to be a pupil record is reported with its field
// count and written nowhere; its entry and notice name it by what it holds and its line.
void ReportShortRecord(frame::RunContext& run, const frame::ExportRecord& record) {
  const std::string label =
      frame::IncompleteLineLabel(record.FieldOrEmpty(kFullName), record.FieldOrEmpty(kSurname),
                                 record.FieldOrEmpty(kFirstName), record.lineNumber);
  frame::ReportRecord(run, "Alunno " + label, label, frame::FieldCountMessage(record));
}

void HandleLine(frame::RunContext& run, frame::WorkingDocument& document, SurveyRun& survey,
                frame::ExportRecord& record) {
  if (HasNoSchoolCode(record)) return;
  // A line too short to be a pupil record is only reported: it counts for no site, document
  // kind, section letter or name.
  if (!IsComplete(record)) {
    ReportShortRecord(run, record);
    return;
  }
  survey.sites.CountSite(record.Field(kSchoolCode));
  ApplyStateIDefaults(record);
  if (survey.documentKind.empty()) survey.documentKind = DocumentKindFor(StateLetter(record));
  const std::string section = WrittenSection(survey.letters, survey.documentKind, record);
  const frame::RecordVerdict verdict = CheckSurveyRecord(record, section);
  document.WriteLine(SurveyLine(verdict.values));
  frame::ReportRecord(run, NoticeHeading(record, verdict.nameToSplit), record.Field(kFullName),
                      verdict.messages);
}

// Call after the working document is closed. documentKind and sites are those of the whole run.
frame::RunOutcome FinishSurveyDocument(frame::RunContext& run,
                                       const std::filesystem::path& workingDocument,
                                       const frame::RunStamp& stamp, std::string_view documentKind,
                                       const frame::SiteRule& sites) {
  // One transmission may carry one school site only. Decided before any copy, so that the
  // documents of an earlier good run are not replaced by a document that is then withdrawn.
  if (sites.SeveralSites()) return frame::FinishWithSeveralSites(run, workingDocument);

  frame::CheckNameCode(sites.lastCode(), "codice meccanografico della scuola");
  const std::filesystem::path finalDocument = run.ProgramFile(kFinalLiteral);
  const std::filesystem::path archiveDocument =
      run.ProgramFile(ArchiveLiteral(sites.lastCode(), stamp.dateText(), documentKind));
  // A second run of the same day for the same school and kind replaces the earlier archive.
  frame::PublishDocument(run, workingDocument, archiveDocument, finalDocument,
                         /*replaceArchive=*/true);
  return frame::AnnounceCompletion(run, finalDocument);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  frame::RunStamp stamp = run.clock();
  frame::ExportLines lines = frame::ReadCheckedExportLines(run);
  SortExportLines(lines.lines());

  frame::WorkingDocument document = frame::CreateWorkingDocument(run, kWorkingLiteral, stamp);
  const std::filesystem::path workingName = document.name();
  document.WriteLine(kHeaderLine);
  SurveyRun survey;
  frame::ForEachRecord(
      run, lines, [&](frame::ExportRecord& record) { HandleLine(run, document, survey, record); });
  document.Close();
  return FinishSurveyDocument(run, workingName, stamp, survey.documentKind, survey.sites);
}

}  // namespace

void SortExportLines(std::vector<std::string_view>& lines) {
  // string_view compares its characters as unsigned char, so this is the order of the bytes.
  std::sort(lines.begin(), lines.end());
}

std::string ArchiveLiteral(std::string_view schoolCode, std::string_view dateText,
                           std::string_view documentKind) {
  std::string literal = "\\Alunni-";
  literal.append(schoolCode).append("-").append(dateText).append("-").append(documentKind);
  literal.append(".txt");
  return literal;
}

const frame::ProgramDescription kProgram{
    .name = "section_survey",
    .caption = "Creazione documento da inviare per rilevazione anagrafe alunni - v. 050710",
    .exportLiteral = "\\export1.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    .profile = {.removeBreaks = true, .collapseBlanks = true},
    // The fewest fields a pupil record has: up to the full name.
    .shape = {.recordFields = kFullName + 1, .exactFields = false, .emptyEndsRun = true},
    .generateDocument = GenerateDocument,
};

}  // namespace section_survey
