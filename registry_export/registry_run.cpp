#include "registry_run.h"

#include <algorithm>
#include <string>

#include "dates.h"
#include "document_files.h"
#include "export_intake.h"
#include "export_reader.h"
#include "record_loop.h"
#include "record_notice.h"
#include "registry_checks.h"
#include "registry_line.h"
#include "registry_record.h"
#include "run_failure.h"
#include "text_1252.h"

namespace registry_export {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The school code and school year of the last record read: the document is named after the last
// pupil, whatever the earlier ones held.
struct LastPupil {
  std::string schoolCode;
  std::string schoolYear;
};

// An export without any record leaves nothing to name the document after. Saying so is clearer
// to the operator than a missing school year of a pupil that does not exist.
[[noreturn]] void ThrowNoPupil(const std::filesystem::path& exportPath,
                               const std::filesystem::path& workingDocument) {
  throw frame::RunFailure(frame::FailureKind::kInvalidData, frame::PathText(exportPath),
                          "Il file '" + frame::PathText(exportPath) +
                              "' non contiene alcun alunno: il nome del documento non pu\xF2 "
                              "essere formato. Il documento resta in '" +
                              frame::PathText(workingDocument) + "'.");
}

// The end of a run, once the working document is closed: the pupil list goes to the clipboard,
// the working document becomes the run's archive, the final document is replaced from it, and
// the operator is told where the document is.
frame::RunOutcome FinishDocument(frame::RunContext& run,
                                 const std::filesystem::path& workingDocument,
                                 frame::RunStamp stamp, const std::optional<LastPupil>& lastPupil) {
  // The office pastes the list of pupils and their problems into its own records; the
  // completion text is not part of it, so this comes before it.
  run.desktop.CopyMessageTextToClipboard();

  if (!lastPupil) ThrowNoPupil(run.exportPath, workingDocument);
  const std::optional<std::string> nextYear = NextYear(lastPupil->schoolYear);
  if (!nextYear) ThrowUnusableSchoolYear(lastPupil->schoolYear, workingDocument);
  const std::string_view schoolCode = lastPupil->schoolCode;
  frame::CheckNameCode(schoolCode, "codice meccanografico della scuola");
  const auto finalDocument = run.ProgramFile(FinalDocumentLiteral(*nextYear, schoolCode));
  // A file of another run under the archive's name is never replaced: a run in the same second
  // takes the next free one.
  const auto archiveDocument = frame::FreeDatedName(run, stamp, [&](const frame::RunStamp& moment) {
    return ArchiveDocumentLiteral(*nextYear, schoolCode, moment);
  });
  frame::PublishDocument(run, workingDocument, archiveDocument, finalDocument);
  return frame::AnnounceCompletion(run, finalDocument);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  frame::RunStamp stamp = run.clock();
  frame::ExportLineReader lines(frame::OpenCheckedExport(run));
  frame::WorkingDocument document = frame::CreateWorkingDocument(run, "\\ARSIS-", stamp);
  const std::filesystem::path workingName = document.name();
  // Every line ends with the run date.
  const std::string runDate = frame::DocumentDate(stamp.date());
  frame::ForEachRecord(run, lines, [&](const frame::ExportRecord& record) {
    const frame::RecordVerdict verdict = CheckRegistryRecord(record);
    if (!IsComplete(record)) {
      const std::string label =
          frame::IncompleteLineLabel(record.FieldOrEmpty(kPupilName), record.FieldOrEmpty(kSurname),
                                     record.FieldOrEmpty(kFirstName), record.lineNumber);
      frame::ReportRecord(run, "Alunno " + label, label, verdict.messages);
      return;
    }
    document.WriteLine(DocumentLine(verdict.values, runDate));
    frame::ReportRecord(run, NoticeHeading(record, verdict.nameToSplit),
                        record.FieldOrEmpty(kPupilName), verdict.messages);
  });
  document.Close();

  // Every record read names the document, also one whose field count is wrong: the last one
  // names it. The reader keeps its line, which is split again here, so the loop keeps nothing.
  std::optional<LastPupil> lastPupil;
  if (const std::optional<std::string_view> lastLine = lines.LastNonEmptyLine()) {
    const frame::ExportRecord record = frame::SplitExportLine(*lastLine, run.profile);
    lastPupil = LastPupil{std::string(record.FieldOrEmpty(kSchoolCode)),
                          std::string(record.FieldOrEmpty(kSchoolYear))};
  }
  return FinishDocument(run, workingName, stamp, lastPupil);
}

}  // namespace

std::optional<std::string> NextYear(std::string_view schoolYear) {
  if (schoolYear.empty() || !std::all_of(schoolYear.begin(), schoolYear.end(), IsDigit)) {
    return std::nullopt;
  }
  const std::size_t first = schoolYear.find_first_not_of('0');
  std::string year(first == std::string_view::npos ? "0" : schoolYear.substr(first));
  // Add one, carrying from the last digit.
  std::size_t pos = year.size();
  while (pos > 0 && year[pos - 1] == '9') year[--pos] = '0';
  if (pos == 0) {
    year.insert(year.begin(), '1');
  } else {
    ++year[pos - 1];
  }
  return year;
}

std::string FinalDocumentLiteral(std::string_view nextYear, std::string_view schoolCode) {
  return "\\ARSIS_" + std::string(nextYear) + "_" + std::string(schoolCode) + ".TXT";
}

std::string ArchiveDocumentLiteral(std::string_view nextYear, std::string_view schoolCode,
                                   const frame::RunStamp& stamp) {
  return "\\ARSIS_" + std::string(nextYear) + "_" + std::string(schoolCode) + "_" +
         stamp.dateText() + "-" + stamp.timeText() + ".txt";
}

void ThrowUnusableSchoolYear(std::string_view schoolYear,
                             const std::filesystem::path& workingDocument) {
  // A very long field is cut: nobody reads a page of it in a box.
  constexpr std::size_t kShownChars = 60;
  const std::string problem = schoolYear.empty() ? "manca" : "non \xE8 un numero intero";
  throw frame::RunFailure(
      frame::FailureKind::kInvalidData, std::string(schoolYear),
      "L'anno scolastico dell'ultimo alunno del file (" +
          frame::QuotedForBox(schoolYear, kShownChars) + ") " + problem +
          ": il nome del documento non pu\xF2 essere formato. Il documento resta in '" +
          frame::PathText(workingDocument) + "'.");
}

const frame::ProgramDescription kProgram{
    .name = "registry_export",
    .caption = "Creazione documento da inviare per anagrafe regionale obbligo",
    .exportLiteral = "\\export2.tab",
    .clientWidth = 463,
    .messageWidth = 449,
    .buttonLeft = 368,
    .profile = {.removeBreaks = false, .collapseBlanks = false},
    // An export without pupils gets the box that says why the document cannot be named.
    .shape = {.recordFields = kRecordFieldCount, .exactFields = true, .emptyEndsRun = false},
    .generateDocument = GenerateDocument,
};

}  // namespace registry_export
