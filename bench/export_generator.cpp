/*
 * Names each program and its export file, decides which line indices carry a problem, and builds
 * an export line by line. ExportGenerator holds one Draw seeded from the request, so records and
 * problems are drawn in line order and the same request gives the same bytes. GenerateExport calls
 * AppendNextLine until it returns false.
 */
#include "export_generator.h"

#include <algorithm>
#include <cmath>

#include "program_records.h"

namespace bench {
namespace {

struct ProgramFacts {
  Program program;
  std::string_view name;
  std::string_view exportFile;
};

constexpr ProgramFacts kFacts[] = {
    {Program::kRegistryExport, "registry_export", "export2.tab"},
    {Program::kExamResults, "exam_results", "exam_results.tab"},
    {Program::kSectionSurvey, "section_survey", "export1.tab"},
    {Program::kGraduateSurvey, "graduate_survey", "istat.tab"},
};

const ProgramFacts& FactsOf(Program program) {
  // The find result is dereferenced unchecked, so each Program value needs an entry in kFacts.
  return *std::find_if(std::begin(kFacts), std::end(kFacts),
                       [program](const ProgramFacts& facts) { return facts.program == program; });
}

}  // namespace

std::string_view ProgramName(Program program) {
  return FactsOf(program).name;
}
std::string_view ExportFileName(Program program) {
  return FactsOf(program).exportFile;
}

std::optional<Program> ProgramNamed(std::string_view name) {
  for (const ProgramFacts& facts : kFacts) {
    if (facts.name == name) return facts.program;
  }
  return std::nullopt;
}

std::size_t ProblemLineCount(std::size_t lines, double problemShare) {
  // With fewer than three lines, no line lies between the first and the last to hold a problem.
  if (lines < 3) return 0;
  const double share = std::clamp(problemShare, 0.0, 1.0);
  const auto wanted = static_cast<std::size_t>(std::llround(share * static_cast<double>(lines)));
  // The cap keeps the first and last line faultless: 7 lines at share 1 round to 7, capped at 5.
  return std::min(wanted, lines - 2);
}

bool IsProblemLine(std::size_t index, std::size_t lines, double problemShare) {
  const std::size_t problems = ProblemLineCount(lines, problemShare);
  if (problems == 0 || index == 0 || index + 1 >= lines) return false;
  // Lines 1 to lines - 2 share the problems evenly: line i is one when the running count
  // floor(i * problems / middle) steps up at it.
  const std::size_t middle = lines - 2;
  const std::size_t i = index - 1;
  // With 10 lines and 1 problem, middle is 8 and the quotient steps from 0 to 1 only at i = 7, so
  // index 8 is the problem line.
  return (i + 1) * problems / middle > i * problems / middle;
}

ExportGenerator::ExportGenerator(const ExportRequest& request)
    : request_(request), draw_(request.seed) {}

bool ExportGenerator::AppendNextLine(std::string& out) {
  if (next_ >= request_.lines) return false;
  const std::size_t index = next_++;
  const bool problem = IsProblemLine(index, request_.lines, request_.problemShare);
  Fields fields;
  switch (request_.program) {
    case Program::kRegistryExport:
      fields = RegistryRecord(draw_);
      if (problem) AddRegistryProblem(fields, draw_);
      break;
    case Program::kExamResults:
      fields = ExamRecord(draw_);
      if (problem) AddExamProblem(fields, draw_);
      break;
    case Program::kSectionSurvey:
      // section_survey also needs the index and the problem flag, so that its first record and its
      // problem records avoid state I.
      fields = SurveyRecord(draw_, index == 0, problem);
      if (problem) AddSurveyProblem(fields, draw_);
      break;
    case Program::kGraduateSurvey:
      fields = GraduateRecord(draw_);
      if (problem) AddGraduateProblem(fields, draw_);
      break;
  }
  // Tabs go only between fields, so a line shortened by a problem simply has fewer fields.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) out += '\t';
    out += fields[i];
  }
  out += "\r\n";
  return true;
}

std::string GenerateExport(const ExportRequest& request) {
  ExportGenerator generator(request);
  std::string out;
  while (generator.AppendNextLine(out)) {
  }
  return out;
}

}  // namespace bench
