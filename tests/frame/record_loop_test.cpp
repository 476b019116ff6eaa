/*
 * Checks that ForEachRecord gives the same records from a whole ExportLines and from an
 * ExportLineReader: empty lines are skipped and each record keeps the position of its line.
 */
#include "record_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "export_text.h"
#include "pieces_input_file.h"

namespace frame {
namespace {

using frame::testing::PiecesInputFile;
using Seen = std::vector<std::pair<std::size_t, std::vector<std::string>>>;

// The same over the whole list and over a reader that reads the export in small pieces.
TEST(ForEachRecord, PassesOverEmptyLinesAndNumbersByPosition) {
  // The empty second line is skipped, so the records carry numbers 1 and 3.
  const std::string text = "a\tb\r\n\r\nc\r\n";
  const auto recordsOf = [](auto& lines) {
    Seen seen;
    ForEachRecord(lines, {}, [&](ExportRecord& record) {
      seen.emplace_back(record.lineNumber, testing::FieldsOf(record));
      // The handler may change its record; its fields were captured before the change.
      record.SetField(0, "changed by the handler");
    });
    return seen;
  };
  const Seen expected = {{1, {"A", "B"}}, {3, {"C"}}};
  const ExportLines lines(text);
  EXPECT_EQ(recordsOf(lines), expected);
  // Pieces of 3 bytes and blocks of 2 split every line across reads.
  ExportLineReader reader(std::make_unique<PiecesInputFile>(text, 3), 2);
  EXPECT_EQ(recordsOf(reader), expected);
}

}  // namespace
}  // namespace frame
