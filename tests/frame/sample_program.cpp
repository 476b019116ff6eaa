/*
 * Defines the sample converter as a ProgramDescription whose document step the frame calls with a
 * RunContext. GenerateDocument reads the whole export, opens a working document under a stamped
 * name and writes a header line. It then writes one line for each record with at least three
 * fields and reports every record with its messages. After closing the working document, it hands
 * a run with several sites to FinishWithSeveralSites. Otherwise it copies the working document to
 * a final name built from the site code and renames it to a dated archive name.
 */
#include "sample_program.h"

#include "document_files.h"
#include "export_reader.h"
#include "record_loop.h"
#include "record_notice.h"
#include "site_rule.h"

namespace sample {
namespace {

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  // The stamp is taken once, so the working name and the archive's date come from the same moment.
  const frame::RunStamp stamp = run.clock();
  const auto workingName = frame::WorkingName(run, "\\SAMPLE-", stamp);
  frame::ExportLines lines = frame::ReadExportLines(run.files, run.exportPath);
  frame::WorkingDocument document(run.files, workingName);
  document.WriteLine("HEADER|");
  frame::SiteRule sites;
  frame::ForEachRecord(run, lines, [&](const frame::ExportRecord& record) {
    std::string messages;
    // A record with fewer than three fields gets only the field-count message: no site is counted
    // and no document line is written.
    if (record.FieldCount() < 3) {
      messages = frame::FieldCountMessage(record);
    } else {
      sites.CountSite(record.Field(2));
      if (record.Field(1).empty()) frame::AddMessage(messages, "Valore assente.");
      // Reading field 40 is meant to fail partway through the run; the terminal test expects exit
      // status 1 and the missing field named on standard error.
      if (record.Field(1) == "CRASH") (void)record.Field(40);
      document.WriteLine(std::string(record.Field(0)) + "|" + std::string(record.Field(1)) + "|");
    }
    // Every record is reported, with or without messages; FieldOrEmpty lets a short record be
    // named without failing.
    frame::ReportRecord(run, "Alunno " + std::string(record.FieldOrEmpty(0)),
                        record.FieldOrEmpty(0), messages);
  });
  // The working document is closed before it is copied or renamed, so both names get every written
  // line.
  document.Close();
  // With two sites in the export the terminal test sees exit status 3 and no completion on
  // standard error.
  if (sites.SeveralSites()) return frame::FinishWithSeveralSites(run, workingName);
  const auto finalName = run.ProgramFile("\\SAMPLE_" + sites.lastCode() + ".TXT");
  // The final name is replaced if it exists; the working document then moves to the dated name
  // without replacing anything.
  run.files.CopyReplacing(workingName, finalName);
  run.files.RenameNoReplace(workingName, run.ProgramFile("\\SAMPLE_" + sites.lastCode() + "_" +
                                                         stamp.dateText() + ".txt"));
  return frame::AnnounceCompletion(run, finalName);
}

}  // namespace

const frame::ProgramDescription kProgram{
    .name = "sample_converter",
    .caption = "Conversione di prova",
    .exportLiteral = "\\sample.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    .profile = {.removeBreaks = true, .collapseBlanks = true},
    .shape = {},
    .generateDocument = GenerateDocument,
};

}  // namespace sample
