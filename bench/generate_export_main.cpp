// generate_export PROGRAM LINES PROBLEM_SHARE SEED [OUTPUT]
// Writes a realistic export for PROGRAM (Windows-1252, CR LF) of LINES lines, of which the
// share PROBLEM_SHARE (0.1 or 10%) carry a problem its checks report, drawn from SEED; on
// standard output, or into OUTPUT.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "export_generator.h"

namespace {

// Output is written in chunks of 1 << 20 bytes.
constexpr std::size_t kChunk = 1 << 20;

int Usage(const char* message) {
  std::fprintf(stderr,
               "generate_export: %s\n"
               "usage: generate_export PROGRAM LINES PROBLEM_SHARE SEED [OUTPUT]\n"
               "  PROGRAM        registry_export, exam_results, section_survey or "
               "graduate_survey\n"
               "  LINES          number of export lines\n"
               "  PROBLEM_SHARE  share of lines with a problem: 0.1 or 10%%\n"
               "  SEED           whole number; the same seed gives the same export\n"
               "  OUTPUT         file to write (standard output when absent or -)\n",
               message);
  return 2;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Any text left after the number fails the whole argument, so "10x" is refused and not read as
  // 10.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseShare(std::string_view text) {
  // A trailing % divides by 100, so "10%" and "0.1" give the same share.
  const bool percent = !text.empty() && text.back() == '%';
  if (percent) text.remove_suffix(1);
  std::optional<double> share = ParseNumber<double>(text);
  if (!share) return std::nullopt;
  if (percent) *share /= 100;
  // The range check runs after the percent division, so "150%" is refused as 1.5.
  if (*share < 0 || *share > 1) return std::nullopt;
  return share;
}

}  // namespace

int main(int argc, char** argv) {
  // Four or five arguments after the command name; any other count prints the usage and exits with
  // 2.
  if (argc < 5 || argc > 6) return Usage("wrong number of arguments");
  const std::optional<bench::Program> program = bench::ProgramNamed(argv[1]);
  if (!program) return Usage("unknown program");
  const std::optional<std::size_t> lines = ParseNumber<std::size_t>(argv[2]);
  if (!lines) return Usage("LINES is not a whole number");
  const std::optional<double> share = ParseShare(argv[3]);
  if (!share) return Usage("PROBLEM_SHARE is not a share from 0 to 1");
  const std::optional<std::uint64_t> seed = ParseNumber<std::uint64_t>(argv[4]);
  if (!seed) return Usage("SEED is not a whole number");

  const std::string_view target = argc == 6 ? argv[5] : "-";
  // Binary mode writes the CR LF line ends unchanged.
  std::FILE* out = target == "-" ? stdout : std::fopen(argv[5], "wb");
  if (out == nullptr) {
    std::perror(argv[5]);
    return 1;
  }
  bench::ExportGenerator generator({*program, *lines, *share, *seed});
  std::string chunk;
  // The extra room lets the line that pushes the chunk past kChunk fit, usually without regrowing.
  chunk.reserve(kChunk + 4096);
  bool more = true;
  while (more) {
    more = generator.AppendNextLine(chunk);
    // Writes when the chunk reaches kChunk and once more after the last line, so the last partial
    // chunk is written too.
    if (chunk.size() >= kChunk || !more) {
      if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) {
        std::perror("generate_export");
        return 1;
      }
      chunk.clear();
    }
  }
  // Standard output is flushed but not closed; a file is flushed and closed, and a failure in
  // either exits with 1.
  if (std::fflush(out) != 0 || (out != stdout && std::fclose(out) != 0)) {
    std::perror("generate_export");
    return 1;
  }
  return 0;
}
