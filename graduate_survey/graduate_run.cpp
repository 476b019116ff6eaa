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

// The texts a run makes for every student, kept from one to the next so that their memory is
// reused.
struct StudentTexts {
  std::string line;
  std::string label;
};

// One student: its line goes into the document when the record holds every field, whatever
// its checks say; then its notice, when it has messages, and its entry.
void HandleStudent(frame::RunContext& run, frame::WorkingDocument& document, StudentTexts& texts,
                   const frame::ExportRecord& record) {
  const std::string messages = StudentMessages(record);
  if (IsComplete(record)) {
    WriteGraduateLine(texts.line, record);
    document.WriteLine(texts.line);
    WriteStudentLabel(texts.label, record);
  } else {
    texts.label = frame::IncompleteLineLabel({}, record.FieldOrEmpty(kSurname),
                                             record.FieldOrEmpty(kFirstName), record.lineNumber);
  }
  const std::string_view label = texts.label;
  frame::ReportRecord(
      run.desktop, [label](std::string& heading) { AppendNoticeHeading(heading, label); }, label,
      messages);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  frame::RunStamp stamp = run.clock();
  frame::ExportLineReader lines(frame::OpenCheckedExport(run));
  frame::WorkingDocument document = frame::CreateWorkingDocument(run, kWorkingLiteral, stamp);
  const std::filesystem::path workingName = document.name();
  StudentTexts texts;
  frame::ForEachRecord(lines, run.profile, [&](const frame::ExportRecord& record) {
    HandleStudent(run, document, texts, record);
  });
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
