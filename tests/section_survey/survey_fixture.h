// Export lines for the survey tests: a good pupil record to vary field by field, and a run of
// the program over an export in a fresh program directory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "export_reader.h"
#include "export_text.h"
#include "program_dir.h"
#include "run_harness.h"
#include "survey_record.h"
#include "survey_run.h"

namespace section_survey::testing {

// Anna Rossi of class 3B, as the export gives her; her document line is
// AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA
// 1|00100|F|1|200|| | | |
class Pupil {
 public:
  Pupil()
      : fields_{"AAIS00000X",
                "2009/2010",
                "3",
                "B",
                "",
                "XXXXXX00X00X000X",
                "Rossi",
                "Anna",
                "F",
                "A000",
                "05/03/1996",
                "",
                "A000",
                "RM",
                "Via Roma 1",
                "00100",
                "Frequentante",
                "Positivo",
                "",
                "",
                "",
                "",
                "",
                "Rossi Anna",
                "Liceo scientifico"} {}

  Pupil& Set(SurveyField field, std::string value) {
    fields_.at(field) = std::move(value);
    return *this;
  }
  // Keeps only the first `count` fields, as a short export line has.
  Pupil& Keep(std::size_t count) {
    fields_.resize(count);
    return *this;
  }

  std::string Line() const { return frame::testing::TabJoined(fields_); }
  frame::ExportRecord Record() const { return frame::SplitExportLine(Line(), kProgram.profile); }

 private:
  std::vector<std::string> fields_;
};

inline const std::string kWorkedLine =
    "AAIS00000X|2009|3|B|XXXXXX00X00X000X|ROSSI|ANNA|F|A000|05/03/1996||A000|RM|VIA ROMA 1|"
    "00100|F|1|200|| | | |";
inline const std::string kHeader = "MIVA|20061128|\r\n";
inline const std::string kWorkingFile = "Alunni-2011-03-09-08-05-07.txt";

// Export lines joined with CR LF, each ended by one.
inline std::string Export(const std::vector<std::string>& lines) {
  return frame::testing::CrLfLines(lines);
}

inline frame::testing::RunResult RunSurvey(const frame::testing::ProgramDir& dir,
                                           const std::string& exportBytes,
                                           frame::FileSystem* files = nullptr) {
  dir.Write("export1.tab", exportBytes);
  return frame::testing::RunOnce(kProgram, dir.path(), frame::testing::kTestStamp, files);
}

inline std::string Completion(const frame::testing::ProgramDir& dir) {
  return "Generazione documento '" + dir.path().string() +
         "/Alunni.TXT' completata.\r\nPremi il pulsante 'Continua' per terminare.";
}

// The same texts as the terminal ends them.
inline std::string TerminalCompletion(const frame::testing::ProgramDir& dir) {
  return "Generazione documento '" + dir.path().string() +
         "/Alunni.TXT' completata.\r\nElaborazione terminata.\r\n";
}
inline const std::string kSeveralSitesWarningInTerminal =
    "ATTENZIONE!!! Il file contiene alunni di pi\xF9 plessi. La comunicazione va effettuata "
    "inviando un plesso per singola trasmissione.\r\nElaborazione terminata.\r\n";
inline const std::string kSeveralSitesWarning =
    "ATTENZIONE!!! Il file contiene alunni di pi\xF9"
    " plessi. La comunicazione va effettuata inviando un plesso per singola trasmissione.\r\n"
    "Premi il pulsante 'Continua' per terminare.";

}  // namespace section_survey::testing
