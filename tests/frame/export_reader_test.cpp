/*
 * Tests how an export becomes lines and fields. ExportLines splits a whole text in memory and
 * serves as the reference. ReadExportLines must give the same lines whatever size and piece size
 * the file reports, and ExportLineReader must hand out those lines with 1-based numbers for every
 * pairing of block and piece size. The file-system tests check at which read call a failure
 * surfaces, and with what Italian text. SplitExportLine is checked for trimming, upper-casing,
 * break removal and blank collapsing as its FieldProfile asks, and ExportRecord for its
 * missing-field failure and field-count message.
 */
#include "export_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "export_text.h"
#include "faulty_file_system.h"
#include "pieces_input_file.h"
#include "program_dir.h"
#include "run_failure.h"

namespace frame {
namespace {

using frame::testing::PiecesInputFile;

// Copies the views into strings because they point into the text that lines owns, which is
// destroyed on return.
std::vector<std::string> LinesOf(std::string content) {
  ExportLines lines(std::move(content));
  return {lines.lines().begin(), lines.lines().end()};
}

TEST(ExportLines, SplitsAtCrWithOptionalLfAndKeepsLoneLf) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  // A CR ends a line and an LF right after it is swallowed, while an LF alone is ordinary content.
  // So a, LF, CR, LF, b gives a-plus-LF and b, and a, CR, CR, LF, b gives a, an empty line and b.
  // A final line end adds no empty line.
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\nc", {"a\nb\nc"}},  // lines ending in LF alone are one single line
      {"a\r\n\r\n", {"a", ""}},  // two line ends at the end give an empty line
      {"\r\n", {""}},
      {"a\n\r\nb", {"a\n", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOf(c.content), c.lines) << c.content;
}

TEST(ExportLines, ViewsSurviveAMoveOfTheList) {
  // The text is short enough that it may live inside the string object itself, where a move
  // relocates its bytes; the views must still read correctly after the move.
  ExportLines original(std::string("short\r\nx"));
  ExportLines moved = std::move(original);
  EXPECT_EQ(moved.lines()[0], "short");
  EXPECT_EQ(moved.lines()[1], "x");
}

// The whole export is read whatever size the file said it had when it was opened (it may
// grow or shrink while it is read), in pieces of any size, and a large one with its pages
// cleared on a second thread where there is one.
TEST(ReadExportLines, ReadsTheWholeFileWhateverItsSizeSaid) {
  std::string large;
  // Over 5 MiB of tab-separated lines, so a large export is read too.
  for (int i = 0; large.size() < (std::size_t{5} << 20); ++i) {
    large += "RMPS01000T\t2009/2010\t" + std::to_string(i) + "\tx\r\n";
  }
  for (const std::string& text : {std::string(), std::string("a\tb\r\nc"), large}) {
    const std::vector<std::string> expected = LinesOf(text);
    // The reported size is exact, zero, half and double the real one.
    for (const std::size_t hint : {text.size(), std::size_t{0}, text.size() / 2, 2 * text.size()}) {
      for (const std::size_t piece : {std::size_t{4093}, std::size_t{1} << 20}) {
        PiecesInputFile file(text, piece, hint);
        // std::equal compares the views with the strings directly, with no copy of the large
        // export.
        const ExportLines lines = ReadExportLines(file);
        EXPECT_TRUE(std::equal(lines.lines().begin(), lines.lines().end(), expected.begin(),
                               expected.end()))
            << text.size() << " bytes, said " << hint << ", pieces of " << piece;
      }
    }
  }
}

// Every line a reader hands out, with its number.
std::vector<std::pair<std::size_t, std::string>> NumberedLines(ExportLineReader& reader) {
  std::vector<std::pair<std::size_t, std::string>> lines;
  // LineNumber is read right after each Next, so it is the number of the line just handed out.
  // Each view is copied at once into a string.
  for (std::string_view line; reader.Next(line);) lines.emplace_back(reader.LineNumber(), line);
  return lines;
}

TEST(ExportLineReader, HandsOutTheLinesOfExportLinesWhereverTheBlocksEnd) {
  // The inputs put CR and LF on either side of block ends and include lines longer than a block.
  // The last one is built with an explicit length of 6 so that its NUL bytes stay inside the
  // lines.
  const std::vector<std::string> inputs = {
      "",
      "a",
      "\r",
      "\n",
      "\r\n",
      "\r\r\r",  // only line ends: empty lines, numbered
      "\r\n\r\n",
      "\n\n\r",
      "a\r\nb",
      "a\rb\r",
      "a\nb\nc",
      "a\r\n\r\n",
      "a\n\r\nb",
      "a\r\r\nb",
      "\r\n\r\r\n\n\r",
      "ab\r\ncd\r\nef\r\ngh\r\n",  // CR and LF fall on either side of every block end
      std::string(40, 'x') + "\r\nshort\r\n\r\n" + std::string(70, 'y'),  // longer than a block
      std::string("n\0l\r\n\0", 6),
  };
  // Every block size is paired with every piece size, from one byte up to the reader's own block.
  constexpr std::size_t kSizes[] = {1, 2, 3, 5, 16, ExportLineReader::kBlockSize};
  for (const std::string& input : inputs) {
    // The expected lines are ExportLines' lines numbered from 1 by position, empty lines included.
    // lastNonEmpty stays empty for inputs made only of line ends, such as three CRs.
    const ExportLines whole{std::string(input)};
    std::vector<std::pair<std::size_t, std::string>> expected;
    std::optional<std::string> lastNonEmpty;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      expected.emplace_back(i + 1, whole.lines()[i]);
      if (!whole.lines()[i].empty()) lastNonEmpty = std::string(whole.lines()[i]);
    }
    for (const std::size_t block : kSizes) {
      for (const std::size_t piece : kSizes) {
        SCOPED_TRACE("block " + std::to_string(block) + ", piece " + std::to_string(piece));
        // The reader takes ownership of the file through the unique_ptr.
        ExportLineReader reader(std::make_unique<PiecesInputFile>(input, piece), block);
        EXPECT_EQ(NumberedLines(reader), expected) << input;
        const std::optional<std::string_view> last = reader.LastNonEmptyLine();
        EXPECT_EQ(last ? std::optional<std::string>(*last) : std::nullopt, lastNonEmpty) << input;
        std::string_view line;
        // Asking again after the end must still give false.
        EXPECT_FALSE(reader.Next(line)) << "no line after the end: " << input;
      }
    }
  }
}

TEST(ExportLineReader, ReadsTheFileAsTheFileSystemHandsItOutAndFailsAsItFails) {
  testing::ProgramDir dir;
  dir.Write("export.tab", "uno\r\ndue\r\ntre");
  const auto file = dir.path() / "export.tab";
  const std::string readFailure = "Impossibile leggere il file '" + file.string() +
                                  "': errore di lettura o scrittura sul disco.";
  const auto failureOf = [](const auto& step) -> std::string {
    try {
      step();
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::kFileRead);
      return failure.text();
    }
    return "no failure";
  };

  testing::FaultyFileSystem pieces;
  // Each read hands out at most 4 bytes, so the 13-byte file takes the calls counted below.
  pieces.LimitReads(4);
  ExportLineReader reader(pieces, file);
  EXPECT_EQ(NumberedLines(reader),
            (std::vector<std::pair<std::size_t, std::string>>{{1, "uno"}, {2, "due"}, {3, "tre"}}));
  // The opening, then pieces of 4, 4, 4 and 1 bytes and the end.
  EXPECT_EQ(pieces.Calls(testing::FileCall::kRead), 1 + 5);

  // The opening and the first block fail in the constructor, a later block where it is read.
  testing::FaultyFileSystem failingOpen;
  // Call 1 is the opening and call 2 the first block; both are made in the constructor.
  failingOpen.FailOn(testing::FileCall::kRead, 1);
  EXPECT_EQ(failureOf([&] { (void)ExportLineReader(failingOpen, file); }), readFailure);
  testing::FaultyFileSystem failingFirstBlock;
  failingFirstBlock.FailOn(testing::FileCall::kRead, 2);
  EXPECT_EQ(failureOf([&] { (void)ExportLineReader(failingFirstBlock, file); }), readFailure);
  testing::FaultyFileSystem failingLater;
  // With 5-byte reads the first block is exactly uno, CR, LF, so uno is handed out. Call 3 fetches
  // the next block and fails inside Next.
  failingLater.LimitReads(5);
  failingLater.FailOn(testing::FileCall::kRead, 3);
  ExportLineReader cut(failingLater, file);
  std::string_view line;
  ASSERT_TRUE(cut.Next(line));
  EXPECT_EQ(line, "uno");
  EXPECT_EQ(failureOf([&] { cut.Next(line); }), readFailure);

  // Read whole, the export fails at its opening or at any read, before a line is handed out.
  for (const int nth : {1, 2, 4}) {
    testing::FaultyFileSystem failing;
    failing.LimitReads(4);
    // The same read failure text must come whether the first, second or fourth read call fails.
    failing.FailOn(testing::FileCall::kRead, nth);
    EXPECT_EQ(failureOf([&] { (void)ReadExportLines(failing, file); }), readFailure) << nth;
  }

  PosixFileSystem system;
  // On the real file system, a missing file and a directory give different reasons in the failure
  // text.
  EXPECT_EQ(failureOf([&] { (void)ExportLineReader(system, dir.path() / "missing.tab"); }),
            "Impossibile leggere il file '" + (dir.path() / "missing.tab").string() +
                "': file o cartella inesistente.");
  EXPECT_EQ(failureOf([&] { (void)ExportLineReader(system, dir.path()); }),
            "Impossibile leggere il file '" + dir.path().string() +
                "': esiste una cartella con questo nome.");
}

struct SplitCase {
  std::string line;
  FieldProfile profile;
  std::vector<std::string> fields;
};

TEST(SplitExportLine, NormalisesFieldsAsTheProfileSays) {
  const FieldProfile plain{};
  const FieldProfile breaks{.removeBreaks = true, .collapseBlanks = false};
  const FieldProfile collapse{.removeBreaks = false, .collapseBlanks = true};
  const FieldProfile both{.removeBreaks = true, .collapseBlanks = true};
  // Every field is trimmed and upper-cased, bytes above 0x7F included; among ASCII only a-z
  // change, and NUL bytes stay. An empty line gives no field and a lone tab gives two empty ones.
  // The order is trim, remove breaks, collapse blanks. For example, two blanks, a, three blanks,
  // two CRs, a blank and b trims to a, three blanks, two CRs, a blank and b. Removing the CRs
  // leaves four blanks, which collapse to one, giving A B.
  const std::vector<SplitCase> cases = {
      {"a\t\t b ", plain, {"A", "", "B"}},
      {"a\t", plain, {"A", ""}},
      {"   ", plain, {""}},
      {"", both, {}},
      {"\t", plain, {"", ""}},
      {"a\nb", plain, {"A\nB"}},
      {"a\nb", breaks, {"AB"}},
      {" x\v", breaks, {"X"}},
      {"x \v", breaks, {"X "}},  // trimming comes before the deletion: the blank stays
      {"A    B", collapse, {"A B"}},
      {"A    B", plain, {"A    B"}},
      {"  a   \r\r b ", both, {"A B"}},
      {" b1 ", both, {"B1"}},
      {"\xE0 propos\t\xFF", plain, {"\xC0 PROPOS", "\x9F"}},
      {std::string("n\0ul", 4), plain, {std::string("N\0UL", 4)}},
      // Longer than eight bytes: letters beside the signs around a-z, and 1252 bytes.
      {"`abcdefghijklmnopqrstuvwxyz{@0123456789[]~",
       plain,
       {"`ABCDEFGHIJKLMNOPQRSTUVWXYZ{@0123456789[]~"}},
      {"codicefiscale\x7f\x80\xff\xe0zz", plain, {"CODICEFISCALE\x7f\x80\x9f\xC0ZZ"}},
      {"  via   giuseppe\r\ngaribaldi  n\xe8 12/b  ", both, {"VIA GIUSEPPEGARIBALDI N\xC8 12/B"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(testing::FieldsOf(SplitExportLine(c.line, c.profile)), c.fields) << c.line;
  }
}

TEST(ExportRecord, AMissingFieldIsAFailureNamingFieldAndLine) {
  ExportRecord record = SplitExportLine("a\tb", {});
  // lineNumber is set by hand because SplitExportLine is given no line number, and the failure
  // text quotes it.
  record.lineNumber = 7;
  // FieldOrEmpty gives an empty text past the last field, where Field fails.
  EXPECT_EQ(record.FieldOrEmpty(5), "");
  EXPECT_EQ(record.FieldCount(), 2u);
  // Field(2) is past the end of a two-field record. The text names the index as given, the line
  // and the field count.
  try {
    (void)record.Field(2);
    FAIL() << "no failure";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kMissingField);
    EXPECT_EQ(failure.text(),
              "Il campo 2 manca nella riga 7 del file di esportazione: la riga ha 2 campi.");
  }
}

TEST(FieldCountMessage, IsTheTextFollowedByTheLastFieldNumber) {
  // 28 tabs make 29 fields, whose last index, 28, is appended. A record with no fields gives -1.
  EXPECT_EQ(FieldCountMessage(SplitExportLine(std::string(28, '\t'), {})),
            "Dati alunno non correttamente compilati.28");
  EXPECT_EQ(FieldCountMessage(ExportRecord{}), "Dati alunno non correttamente compilati.-1");
}

TEST(SplitExportLine, TakesAHundredThousandFields) {
  // 99,999 tabs give 100,000 fields.
  const ExportRecord record = SplitExportLine(std::string(99'999, '\t'), {});
  EXPECT_EQ(record.FieldCount(), 100'000u);
}

}  // namespace
}  // namespace frame
