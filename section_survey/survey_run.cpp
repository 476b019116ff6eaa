#include "survey_run.h"

#include <string>

#include "document_files.h"
#include "export_order.h"
#include "export_reader.h"
#include "record_notice.h"
#include "section_letters.h"
#include "survey_checks.h"
#include "survey_fields.h"
#include "survey_finishing.h"
#include "survey_line.h"
#include "survey_names.h"
#include "survey_report.h"

namespace section_survey {
namespace {

// What the pupils of a run share: the document kind fixed by the first pupil, the section
// letters handed out so far and the school sites seen.
struct SurveyRun {
  std::string documentKind;
  SectionLetters letters;
  frame::SiteRuleState sites;
};

void HandleLine(frame::RunContext& run, frame::WorkingDocument& document, SurveyRun& survey,
                frame::ExportRecord& record) {
  if (HasNoSchoolCode(record)) return;
  // A line too short to be a pupil record is only reported: it counts for no site, document
  // kind, section letter or name.
  if (!HasRequiredFields(record)) {
    ReportShortRecord(run.desktop, record);
    return;
  }
  survey.sites.See(record.Field(kSchoolCode));
  ApplyStateIDefaults(record);
  if (survey.documentKind.empty()) survey.documentKind = DocumentKindFor(StateLetter(record));
  const std::string section = WrittenSection(survey.letters, survey.documentKind, record);
  const SurveyCheckOutcome checks = CheckSurveyRecord(record);
  document.WriteLine(BuildSurveyLine(record, section, checks));
  frame::ReportRecord(run.desktop, NoticeHeading(record, checks.nameProblem),
                      record.Field(kFullName), checks.messages);
}

}  // namespace

frame::RunOutcome GenerateSurveyDocument(frame::RunContext& run) {
  const frame::RunStamp stamp = run.clock();
  const std::filesystem::path workingName = frame::WorkingName(run, kWorkingLiteral, stamp);
  frame::ExportLines lines = frame::ReadExportLines(run.files, run.exportPath);
  SortExportLines(lines.lines());

  frame::WorkingDocument document(run.files, workingName);
  document.WriteLine(kHeaderLine);
  SurveyRun survey;
  frame::ForEachRecord(lines, run.profile, [&](frame::ExportRecord& record) {
    HandleLine(run, document, survey, record);
  });
  document.Close();
  return FinishSurveyDocument(run, workingName, stamp, survey.documentKind, survey.sites);
}

}  // namespace section_survey
