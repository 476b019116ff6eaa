/*
 * Tests the export generator on three points: the count and spread of problem lines, same seed
 * giving the same bytes with each faultless line keeping its field count, and each built program
 * run over a generated export in memory. That run must leave its document, give one notice per
 * problem line and one entry per line. LinesOf splits text on CR LF and fails the test when the
 * text does not end with one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "built_programs.h"
#include "export_generator.h"
#include "export_reader.h"
#include "memory_file_system.h"
#include "run_harness.h"

namespace bench {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the export does not end with CR LF";
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The field counts that program_records.h gives for each layout.
std::size_t FieldCountOf(Program program) {
  switch (program) {
    case Program::kRegistryExport:
      return 30;
    case Program::kExamResults:
      return 20;
    case Program::kSectionSurvey:
      return 25;
    case Program::kGraduateSurvey:
      break;
  }
  return 21;
}

TEST(BenchExportGenerator, ProblemLinesAreAnExactShareSpreadEvenlyNeverFirstOrLast) {
  struct Case {
    std::size_t lines;
    double share;
    std::size_t problems;
  };
  const std::vector<Case> cases = {
      {0, 0.1, 0},       {2, 1.0, 0},          {3, 1.0, 1}, {10, 0.1, 1}, {100, 0.1, 10},
      {1000, 0.25, 250}, {100000, 0.1, 10000}, {500, 0, 0}, {7, 1.0, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProblemLineCount(c.lines, c.share), c.problems) << c.lines << " " << c.share;
    std::size_t counted = 0;
    std::size_t longestGap = 0;
    std::size_t gap = 0;
    for (std::size_t i = 0; i < c.lines; ++i) {
      const bool problem = IsProblemLine(i, c.lines, c.share);
      counted += problem ? 1 : 0;
      gap = problem ? 0 : gap + 1;
      longestGap = std::max(longestGap, gap);
    }
    EXPECT_EQ(counted, c.problems) << c.lines << " " << c.share;
    if (c.lines > 0) {
      EXPECT_FALSE(IsProblemLine(0, c.lines, c.share));
      EXPECT_FALSE(IsProblemLine(c.lines - 1, c.lines, c.share));
    }
    if (c.problems > 0) {
      // Even spreading keeps any run of faultless lines within the average gap plus two: at most
      // 12 for 100 lines with 10 problems.
      EXPECT_LE(longestGap, c.lines / c.problems + 2) << "problems bunch up: " << c.lines;
    }
  }
}

TEST(BenchExportGenerator, SameSeedSameBytesAndEveryFaultlessLineHasItsLayout) {
  for (Program program : kAllPrograms) {
    SCOPED_TRACE(std::string(ProgramName(program)));
    const ExportRequest request{program, 400, 0.1, 7};
    const std::string text = GenerateExport(request);
    EXPECT_EQ(text, GenerateExport(request));
    // A different seed must change the text, which shows the seed is used.
    EXPECT_NE(text, GenerateExport({program, 400, 0.1, 8}));

    const std::vector<std::string> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 400u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << i;
      // Problem lines may be short, so only faultless lines are held to the layout's field count.
      if (IsProblemLine(i, lines.size(), request.problemShare)) continue;
      EXPECT_EQ(frame::SplitExportLine(lines[i], {}).FieldCount(), FieldCountOf(program)) << i;
    }
  }
}

// The point of the generator: in each program, every faultless record passes its checks, every
// record with a problem gets exactly one notice, and the run still leaves its document (one
// school, one site, a document kind that does not run out of section letters).
TEST(BenchExportGenerator, EachProgramReportsExactlyTheProblemLines) {
  for (Program program : kAllPrograms) {
    const frame::ProgramDescription* description = &BuiltProgram(program);
    SCOPED_TRACE(std::string(ProgramName(program)));
    for (double share : {0.0, 0.1, 0.5}) {
      const std::size_t lines = 600;
      MemoryFileSystem files;
      files.files["/bench/" + std::string(ExportFileName(program))] =
          GenerateExport({program, lines, share, 2010});
      const frame::testing::RunResult result =
          frame::testing::RunOnce(*description, "/bench", frame::testing::kTestStamp, &files);
      // On a nonzero exit the last message box text says why the run did not leave its document.
      ASSERT_EQ(result.exitStatus, 0)
          << share << ": "
          << (result.desktop.boxes.empty() ? "" : result.desktop.boxes.back().text);
      EXPECT_EQ(result.desktop.Notices().size(), ProblemLineCount(lines, share)) << share;
      std::size_t entries = 0;
      // The appended CR LF lets LinesOf accept the desktop text's last line; each line starting
      // with "Alunno " is one entry, and every export line, with or without a problem, must give
      // one.
      for (const std::string& line : LinesOf(result.desktop.text + "\r\n")) {
        entries += line.rfind("Alunno ", 0) == 0 ? 1 : 0;
      }
      EXPECT_EQ(entries, lines) << share;
    }
  }
}

}  // namespace
}  // namespace bench
