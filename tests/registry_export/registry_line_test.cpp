#include "registry_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace registry_export {
namespace {

TEST(RegistryDocumentLine, FramesEveryValueAndEndsWithTheRunDate) {
  EXPECT_EQ(DocumentLine({}, "20110309"), "#20110309#");
  EXPECT_EQ(DocumentLine({"A", "", "B#,C"}, "20110309"), "#A#,##,#B#,C#,#20110309#");
}

// Values of every length from 0 to beyond what a line first holds, each copied whole and in
// place, with the line growing under them; a line that keeps its values writes the same bytes.
TEST(RegistryDocumentLine, ValuesOfEveryLengthAreCopiedWhole) {
  RegistryLine line;
  RegistryLine kept(/*keepValues=*/true);
  std::string expected;
  std::string longest;
  for (std::size_t size = 0; size <= 80; ++size) {
    std::string value;
    for (std::size_t i = 0; i < size; ++i) value += static_cast<char>('A' + (size + i) % 26);
    line.Append(value);
    kept.Append(value);
    expected += "#" + value + "#,";
    longest = value;
  }
  const std::string closing = LineClosing("20110309", "\r\n");
  EXPECT_EQ(line.Finish(closing), expected + "#20110309#\r\n");
  EXPECT_EQ(kept.Finish(closing), expected + "#20110309#\r\n");
  ASSERT_EQ(kept.size(), 81u);
  EXPECT_EQ(kept.Value(0), "");
  EXPECT_EQ(kept.Value(3), "DEF");
  EXPECT_EQ(kept.Value(80), longest);
  EXPECT_THROW(kept.Value(81), std::out_of_range);

  kept.Clear();
  kept.Append("A");
  EXPECT_EQ(kept.Finish("#D#"), "#A#,#D#");
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_THROW(kept.Value(1), std::out_of_range);
}

}  // namespace
}  // namespace registry_export
