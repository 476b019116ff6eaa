#include "registry_line.h"

#include <gtest/gtest.h>

#include "run_harness.h"

namespace registry_export {
namespace {

TEST(RegistryDocumentLine, FramesEveryValueAndEndsWithTheRunDate) {
  const frame::RunStamp stamp = frame::testing::kTestStamp;
  EXPECT_EQ(DocumentLine({}, stamp), "#20110309#");
  EXPECT_EQ(DocumentLine({"A", "", "B#,C"}, stamp), "#A#,##,#B#,C#,#20110309#");
}

}  // namespace
}  // namespace registry_export
