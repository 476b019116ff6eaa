// Large, realistic exports for measuring the converters: every line follows its program's
// record layout (field counts, code lengths, real calendar dates, Windows-1252 names with
// accents, mixed case and stray blanks for the normalisation to work on), and a chosen share of
// the lines carries one problem that the program's checks report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "random_pupil.h"

namespace bench {

enum class Program { kRegistryExport, kExamResults, kSectionSurvey, kGraduateSurvey };

inline constexpr Program kAllPrograms[] = {Program::kRegistryExport, Program::kExamResults,
                                           Program::kSectionSurvey, Program::kGraduateSurvey};

std::string_view ProgramName(Program program);  // "registry_export"
std::optional<Program> ProgramNamed(std::string_view name);
std::string_view ExportFileName(Program program);  // "export2.tab"

struct ExportRequest {
  Program program = Program::kRegistryExport;
  std::size_t lines = 0;
  double problemShare = 0;  // from 0 to 1
  std::uint64_t seed = 1;
};

// The lines that carry a problem are spread evenly over the export, and exactly
// ProblemLineCount of them do. The first and the last line never do: the last line names the
// documents of some programs, and the first one fixes the order a sorting program starts from.
std::size_t ProblemLineCount(std::size_t lines, double problemShare);
bool IsProblemLine(std::size_t index, std::size_t lines, double problemShare);

// Makes the export one line at a time, so an export of any size streams to a file.
class ExportGenerator {
 public:
  explicit ExportGenerator(const ExportRequest& request);

  // Appends the next line with its CR LF; false when every line has been made.
  bool AppendNextLine(std::string& out);

 private:
  ExportRequest request_;
  Draw draw_;
  std::size_t next_ = 0;
};

// The whole export as one text (Windows-1252 bytes, CR LF after every line).
std::string GenerateExport(const ExportRequest& request);

}  // namespace bench
