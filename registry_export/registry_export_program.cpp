/*
 * Builds the registry document for one run. It reads the export lines and passes each record to
 * ExamineRecord. A line is written only when the verdict allows it, but every record's notice goes
 * to the desktop. The school code and year of the last record read are kept across the loop. Once
 * the working document is closed, they go to FinishDocument together with the run stamp and the
 * working name.
 */
#include "registry_export_program.h"

#include <string>

#include "document_files.h"
#include "document_line.h"
#include "export_reader.h"
#include "finishing.h"
#include "record_checks.h"
#include "record_layout.h"
#include "record_notice.h"

namespace registry_export {
namespace {

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  // The one stamp is shared by the working name, each document line and FinishDocument, so all of
  // them carry the same moment.
  const frame::RunStamp stamp = run.clock();
  const auto workingName = frame::WorkingName(run, "\\ARSIS-", stamp);
  const frame::ExportLines lines = frame::ReadExportLines(run.files, run.exportPath);
  std::string lastSchoolCode;
  std::string lastSchoolYear;

  frame::WorkingDocument document(run.files, workingName);
  frame::ForEachRecord(lines, run.profile, [&](const frame::ExportRecord& record) {
    // Every record read names the document, also one whose field count is wrong.
    lastSchoolCode = record.FieldOrEmpty(kSchoolCode);
    lastSchoolYear = record.FieldOrEmpty(kSchoolYear);

    // The notice below is reported whatever writesLine says, so a record with the wrong field
    // count still shows its field-count message.
    const RecordVerdict verdict = ExamineRecord(record);
    if (verdict.writesLine) document.WriteLine(DocumentLine(verdict.values, stamp));
    frame::ReportRecord(run.desktop, NoticeHeading(record, verdict.nameToSplit),
                        record.FieldOrEmpty(kPupilName), verdict.messages);
  });
  // Closed before FinishDocument, which is given only the working name and not the open document.
  document.Close();

  return FinishDocument(run, workingName, stamp, lastSchoolCode, lastSchoolYear);
}

}  // namespace

// Ties GenerateDocument to this program's caption, export file name, window sizes and a profile
// with removeBreaks and collapseBlanks both off.
const frame::ProgramDescription kProgram{
    .name = "registry_export",
    .caption = "Creazione documento da inviare per anagrafe regionale obbligo",
    .exportLiteral = "\\export2.tab",
    .clientWidth = 463,
    .messageWidth = 449,
    .buttonLeft = 368,
    .profile = {.removeBreaks = false, .collapseBlanks = false},
    .generateDocument = GenerateDocument,
};

}  // namespace registry_export
