// Micro-benchmarks of the routines every record goes through (splitting and normalising a line,
// reading a number, reading a date) and of whole records of each program, run end to end on a
// small export held in memory. A regression in the whole-program timings shows here where it
// is.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "built_programs.h"
#include "dates.h"
#include "export_generator.h"
#include "export_reader.h"
#include "leading_number.h"
#include "memory_file_system.h"
#include "run_harness.h"
#include "survey_run.h"

namespace {

using bench::Program;

// The lines of a generated export, as the reader hands them to a program.
std::vector<std::string> SampleLines(Program program, std::size_t count, double problemShare) {
  const std::string text = bench::GenerateExport({program, count, problemShare, 20100623});
  frame::ExportLines lines{std::string(text)};
  return {lines.lines().begin(), lines.lines().end()};
}

// Each program normalises its fields with its own profile; the two programs that share one
// also share the measurement's profile, on their own lines.
frame::FieldProfile ProfileOf(Program program) {
  switch (program) {
    case Program::kRegistryExport:
      return {.removeBreaks = false, .collapseBlanks = false};
    case Program::kGraduateSurvey:
      return {.removeBreaks = true, .collapseBlanks = false};
    case Program::kExamResults:
    case Program::kSectionSurvey:
      break;
  }
  return {.removeBreaks = true, .collapseBlanks = true};
}

void SplitExportLine(benchmark::State& state, Program program) {
  const std::vector<std::string> lines = SampleLines(program, 1000, 0.1);
  const frame::FieldProfile profile = ProfileOf(program);
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  for (auto _ : state) {
    for (const std::string& line : lines) {
      frame::ExportRecord record = frame::SplitExportLine(line, profile);
      benchmark::DoNotOptimize(record);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Texts as the programs read them: school years, class years, scores, grades, codes that begin
// with a letter, the empty field, and the rarer written forms.
const std::vector<std::string_view> kNumberTexts = {"2009/2010", "2010", "03",         "12.5",
                                                    "100",       "",     "TOIS05300P", "012345",
                                                    "2A",        "-7",   "1.5E3",      "&H1F"};

void LeadingNumber(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kNumberTexts) benchmark::DoNotOptimize(frame::LeadingNumber(text));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kNumberTexts.size()));
}

void LeadingNumberText(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kNumberTexts) {
      benchmark::DoNotOptimize(frame::LeadingNumberText(text));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kNumberTexts.size()));
}

// Dates as the exports hold them, good and bad.
const std::vector<std::string_view> kDateTexts = {
    "05/03/1996", "5/3/1996",   "17/09/1996", "1996-03-05", "05.03.96",
    "31/02/1996", "12/13/1995", "",           "ABC",        "05/03"};

void ReadDate(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kDateTexts) benchmark::DoNotOptimize(frame::ReadDate(text));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kDateTexts.size()));
}

// section_survey's sort of a whole export of realistic size: its lines as the reader leaves
// them, in file order, reported per line.
void SortExportLines(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const frame::ExportLines lines{
      bench::GenerateExport({Program::kSectionSurvey, count, 0.3, 20100623})};
  std::vector<std::string_view> sorted;
  for (auto _ : state) {
    state.PauseTiming();
    sorted = lines.lines();
    state.ResumeTiming();
    section_survey::SortExportLines(sorted);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}

// A whole run of a program over a small export in memory, reported per record: splitting,
// checks, document line, notices and entries, with the opening and finishing of the run
// spread over the records. state.range(0) is the share of records with problems, in percent.
void ProgramRecords(benchmark::State& state, Program program,
                    const frame::ProgramDescription* description) {
  constexpr std::size_t kRecords = 256;
  const double share = static_cast<double>(state.range(0)) / 100;
  const std::string exportText = bench::GenerateExport({program, kRecords, share, 20100623});
  const std::filesystem::path directory = "/bench";
  const std::filesystem::path exportPath = directory / std::string(bench::ExportFileName(program));
  bench::MemoryFileSystem files;
  for (auto _ : state) {
    state.PauseTiming();
    files.files.clear();
    files.files[exportPath] = exportText;
    state.ResumeTiming();
    const frame::testing::RunResult result =
        frame::testing::RunOnce(*description, directory, frame::testing::kTestStamp, &files);
    if (result.exitStatus != 0) {
      const std::string why = result.desktop.boxes.empty() ? "" : result.desktop.boxes.back().text;
      state.SkipWithError(("the run did not leave its document: " + why).c_str());
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRecords));
}

void RegisterAll() {
  for (Program program : bench::kAllPrograms) {
    const std::string name(bench::ProgramName(program));
    benchmark::RegisterBenchmark(("SplitExportLine/" + name).c_str(), SplitExportLine, program);
  }
  benchmark::RegisterBenchmark("LeadingNumber", LeadingNumber);
  benchmark::RegisterBenchmark("LeadingNumberText", LeadingNumberText);
  benchmark::RegisterBenchmark("ReadDate", ReadDate);
  benchmark::RegisterBenchmark("SortExportLines/section_survey", SortExportLines)
      ->ArgName("lines")
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond);
  for (Program program : bench::kAllPrograms) {
    const frame::ProgramDescription* description = &bench::BuiltProgram(program);
    const std::string name(bench::ProgramName(program));
    benchmark::RegisterBenchmark(("ProgramRecords/" + name).c_str(), ProgramRecords, program,
                                 description)
        ->ArgName("problems_percent")
        ->Arg(0)
        ->Arg(10)
        ->Arg(30);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
