/*
 * Checks that DocumentLine frames each value and the run date in '#' and joins them with commas,
 * carrying '#' and ',' inside values unchanged.
 */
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

}  // namespace
}  // namespace registry_export
