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
// place, with the line growing under them.
TEST(RegistryDocumentLine, ValuesOfEveryLengthAreCopiedWhole) {
  RegistryLine line;
  std::string expected;
  for (std::size_t size = 0; size <= 80; ++size) {
    std::string value;
    for (std::size_t i = 0; i < size; ++i) value += static_cast<char>('A' + (size + i) % 26);
    line.Append(value);
    expected += "#" + value + "#,";
  }
  EXPECT_EQ(line.Finish(LineClosing("20110309", "\r\n")), expected + "#20110309#\r\n");
  EXPECT_EQ(line.size(), 81u);
  EXPECT_EQ(line.Value(0), "");
  EXPECT_EQ(line.Value(3), "DEF");
  // Only the values a record can have are kept readable.
  EXPECT_THROW(line.Value(RegistryLine::kReadableValues), std::out_of_range);

  line.Clear();
  line.Append("A");
  EXPECT_EQ(line.Finish("#D#"), "#A#,#D#");
  EXPECT_THROW(line.Value(1), std::out_of_range);
}

}  // namespace
}  // namespace registry_export
