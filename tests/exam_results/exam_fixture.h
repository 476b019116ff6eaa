// Export lines for the tests: a good record of a present pupil, changed field by field; whole
// runs of the program in a fresh program directory, and the texts a run is expected to leave:
// documents, names and the closing text of the message area.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exam_record.h"
#include "exam_run.h"
#include "export_reader.h"
#include "export_text.h"
#include "program_dir.h"
#include "run_failure.h"
#include "run_harness.h"

namespace exam_results::testing {

using Changes = std::vector<std::pair<ExamField, std::string>>;

// Every field of a pupil who sat the exam and whose record passes every check.
inline std::array<std::string, kExamFieldCount> GoodFields() {
  return {"TOIS03400X", "2009/2010",   "SITE000001", "AAAAAA00A00A000A",
          "P",          "S",           "",           "25",
          "12",         "B2",          "13",         "14.5",
          "A",          "28",          "",           "92",
          "",           "ROSSI MARIO", "E",          "X1"};
}

// The export line of a good record with some fields changed, without the line end.
inline std::string ExamLine(const Changes& changes = {}) {
  const std::array<std::string, kExamFieldCount> good = GoodFields();
  std::vector<std::string> fields(good.begin(), good.end());
  for (const auto& [index, value] : changes) fields[index] = value;
  return frame::testing::TabJoined(fields);
}

// The same line as the program reads it.
inline frame::ExportRecord ExamRecord(const Changes& changes = {}) {
  return frame::SplitExportLine(ExamLine(changes), kProgram.profile);
}

inline constexpr std::string_view kExportName = "exam_results.tab";
inline const std::string kWorking = "VALUTAZIONI-2011-03-09-08-05-07.txt";
inline const std::string kFinal = "VALUTAZIONI_SITE000001.TXT";
inline const std::string kArchive = "VALUTAZIONI-SITE000001-2011-03-09-08-05-07.TXT";

inline const std::string kSeveralSitesWarning =
    "ATTENZIONE!!! Il file contiene alunni di pi\xF9"
    " plessi. La comunicazione va effettuata inviando un plesso per singola trasmissione.\r\n"
    "Premi il pulsante 'Continua' per terminare.";

// The header line, then the given pupil lines, each ended by CR LF.
inline std::string Document(const std::vector<std::string>& pupilLines) {
  return "RVES|ES|20090623|\r\n" + frame::testing::CrLfLines(pupilLines);
}

// The line of the fixture's good record (ExamLine() unchanged).
inline const std::string kGoodLine =
    "2009|SITE000001|AAAAAA00A00A000A|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|";

class ExamRun : public ::testing::Test {
 protected:
  // Writes the export: the given lines, each ended by CR LF.
  void WriteExport(const std::vector<std::string>& lines) const {
    dir.Write(kExportName, frame::testing::CrLfLines(lines));
  }

  frame::testing::RunResult Run(frame::RunStamp stamp = frame::testing::kTestStamp,
                                frame::FileSystem* files = nullptr) const {
    return frame::testing::RunOnce(kProgram, dir.path(), stamp, files);
  }

  // A file of the directory as the operator reads its name.
  std::string FullName(const std::string& file) const { return frame::PathText(dir.path() / file); }

  std::string Completion(const std::string& finalFile) const {
    return "Generazione documento '" + FullName(finalFile) +
           "' completata.\r\nPremi il pulsante 'Continua' per terminare.";
  }

  // The names of everything in the directory, hidden files and folders included.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  frame::testing::ProgramDir dir;
};

}  // namespace exam_results::testing
