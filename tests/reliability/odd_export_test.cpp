// Each program run in the terminal over exports no office software should write but a damaged
// file or a wrong one can hold: NUL bytes, every byte above 0x7F, lone CR and LF, a line of
// 100,000 fields, a line of 10 MB. The run either completes (its completion text, or the
// several-sites warning, closing the message area) or ends through its one failure path with
// the earlier documents intact; it never dies of a signal and never leaves a temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "converter_table.h"
#include "earlier_run.h"

namespace reliability {
namespace {

using frame::testing::ProcessResult;

constexpr std::string_view kLastSentence = "Elaborazione terminata.\r\n";

// The export's lines, each without its CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(lineEnd);
  return text;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string HighBytes() {
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

struct OddExport {
  std::string what;
  std::function<std::string(const std::vector<std::string>& sample)> make;
};

// Each odd export is made from the program's sample, so the records around the oddity are
// good ones and the run gets as far as it can.
const std::vector<OddExport>& OddExports() {
  static const std::vector<OddExport> exports = {
      {"NUL bytes inside the fields of a record and a line of NULs",
       [](const std::vector<std::string>& sample) {
         std::vector<std::string> lines = sample;
         lines[1] = Replaced(lines[1], "\t", std::string("\t\0", 2));
         lines.push_back(std::string(16, '\0'));
         return Joined(lines, "\r\n");
       }},
      {"every byte from 0x80 to 0xFF inside a record and as a line of its own",
       [](const std::vector<std::string>& sample) {
         std::vector<std::string> lines = sample;
         lines[1].insert(lines[1].size() / 2, HighBytes());
         lines.push_back(HighBytes());
         return Joined(lines, "\r\n");
       }},
      {"lone LF line ends: the whole export is one line",
       [](const std::vector<std::string>& sample) { return Joined(sample, "\n"); }},
      {"lone CR line ends and lone LFs inside the fields",
       [](const std::vector<std::string>& sample) {
         std::vector<std::string> lines = sample;
         for (std::string& line : lines) line = Replaced(line, "\t", "\n\t\n");
         return Joined(lines, "\r");
       }},
      {"a line of 100,000 fields",
       [](const std::vector<std::string>& sample) {
         std::vector<std::string> lines = sample;
         std::string wide = lines[0];
         const auto fields = std::count(wide.begin(), wide.end(), '\t') + 1;
         for (auto field = fields; field < 100000; ++field) wide += "\tX";
         lines.insert(lines.begin() + 1, wide);
         return Joined(lines, "\r\n");
       }},
      {"a line of 10 MB",
       [](const std::vector<std::string>& sample) {
         std::vector<std::string> lines = sample;
         std::string line = lines[0];
         const std::size_t secondField = line.find('\t') + 1;
         std::string filler;
         while (filler.size() < 10'000'000) filler += "ROSSI BIANCHI ";
         line.insert(secondField, filler);
         lines.insert(lines.begin() + 1, line);
         return Joined(lines, "\r\n");
       }},
  };
  return exports;
}

// One of the two clean ends of a run, with nothing left behind that should not be.
::testing::AssertionResult EndsCleanly(const Converter& converter, const ProcessResult& result,
                                       const EarlierRun& earlier) {
  if (result.signal != 0) return ::testing::AssertionFailure() << "signal " << result.signal;
  if (!earlier.NoTemporaryFile()) return earlier.NoTemporaryFile();
  switch (result.exitStatus) {
    case 0:
    case 3:
      if (!result.out.ends_with(kLastSentence)) {
        return ::testing::AssertionFailure()
               << "exit " << result.exitStatus << " without the closing text";
      }
      return ::testing::AssertionSuccess();
    case 1:
      if (result.err.find(converter.name + "\n") == std::string::npos) {
        return ::testing::AssertionFailure() << "exit 1 without the error box:\n" << result.err;
      }
      return earlier.DocumentsIntact();
    default:
      return ::testing::AssertionFailure() << "exit " << result.exitStatus << "\n" << result.err;
  }
}

class OddExportTest : public ::testing::TestWithParam<Converter> {};

TEST_P(OddExportTest, EndsCleanly) {
  const Converter& converter = GetParam();
  const std::string sample = SampleExport(converter);
  ASSERT_GE(Lines(sample).size(), 2u);
  for (const OddExport& odd : OddExports()) {
    SCOPED_TRACE(odd.what);
    EarlierRun earlier(converter, sample);
    ASSERT_FALSE(HasFailure());
    const std::string bytes = odd.make(Lines(sample));
    std::ofstream(earlier.exportFile(), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    earlier.Remember();

    const ProcessResult result = earlier.RunAgain();
    EXPECT_TRUE(EndsCleanly(converter, result, earlier));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, OddExportTest, ::testing::ValuesIn(BuiltConverters()),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OddExportTest);

}  // namespace
}  // namespace reliability
