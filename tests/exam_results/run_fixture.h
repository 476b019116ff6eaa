// Whole runs of the program in a fresh program directory, and the texts a run is expected to
// leave: documents, names and the closing text of the message area.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "exam_results_program.h"
#include "program_dir.h"
#include "run_failure.h"
#include "run_harness.h"

namespace exam_results::testing {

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
  std::string document = "RVES|ES|20090623|\r\n";
  for (const std::string& line : pupilLines) document += line + "\r\n";
  return document;
}

// The line of the fixture's good record (ExamLine() unchanged).
inline const std::string kGoodLine =
    "2009|SITE000001|AAAAAA00A00A000A|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|";

class ExamRun : public ::testing::Test {
 protected:
  // Writes the export: the given lines, each ended by CR LF.
  void WriteExport(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    dir.Write(kExportName, bytes);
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
