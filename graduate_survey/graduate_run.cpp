#include "graduate_run.h"

#include "document_files.h"
#include "export_intake.h"
#include "export_reader.h"
#include "graduate_checks.h"
#include "graduate_line.h"
#include "graduate_record.h"
#include "record_loop.h"
#include "record_notice.h"

namespace graduate_survey {

namespace {

// One student: its line goes into the document when the record holds every field, whatever
// its checks say; then its notice, when it has messages, and its entry.
void HandleStudent(frame::RunContext& run, frame::WorkingDocument& document,
                   const frame::ExportRecord& record) {
  const frame::RecordVerdict verdict = CheckStudentRecord(record);
  std::string label;
  if (IsComplete(record)) {
    document.WriteLine(GraduateLine(record));
    label = StudentLabel(record);
  } else {
    label = frame::IncompleteLineLabel({}, record.FieldOrEmpty(kSurname),
                                       record.FieldOrEmpty(kFirstName), record.lineNumber);
  }
  frame::ReportRecord(run, NoticeHeading(label), label, verdict.messages);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  frame::RunStamp stamp = run.clock();
  frame::ExportLineReader lines(frame::OpenCheckedExport(run));
  frame::WorkingDocument document = frame::CreateWorkingDocument(run, kWorkingLiteral, stamp);
  const std::filesystem::path workingName = document.name();
  frame::ForEachRecord(
      run, lines, [&](const frame::ExportRecord& record) { HandleStudent(run, document, record); });
  document.Close();
  const auto finalName = run.ProgramFile(kFinalLiteral);
  run.files.CopyReplacing(workingName, finalName);
  return frame::AnnounceCompletion(run, finalName);
}

}  // namespace

const frame::ProgramDescription kProgram{
    .name = "graduate_survey",
    .caption = "Creazione documento da inviare per rilevazione diplomati ISTAT - v. 260309",
    .exportLiteral = "\\istat.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    // Addresses and names keep their inner blanks as typed: only line breaks are removed.
    .profile = {.removeBreaks = true, .collapseBlanks = false},
    .shape = {.recordFields = kStudentFieldCount, .exactFields = false, .emptyEndsRun = true},
    .generateDocument = GenerateDocument,
};

}  // namespace graduate_survey
