/*
 * Checks that LeadingNumber reads the number a text begins with, stopping at the first character
 * that cannot continue it. It also checks that LeadingNumberText writes that value with a decimal
 * comma and never an exponent, and fails on a value too large to hold.
 */
#include "leading_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run_failure.h"

namespace frame {
namespace {

struct Case {
  std::string text;
  double value;
  std::string written;
};

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
  // Input takes a decimal point, not a comma, so 7,5 reads 7 while output writes 14,5. E or D
  // starts an exponent, which is dropped when no digit follows. &H and &O read hex and octal, and
  // other & prefixes give 0. A doubled sign or a second point ends the number.
  const std::vector<Case> cases = {
      {"", 0, "0"},
      {"ABC", 0, "0"},
      {"2009", 2009, "2009"},
      {"2009/2010", 2009, "2009"},
      {"03", 3, "3"},
      {"2A", 2, "2"},
      {"7,5", 7, "7"},
      {"14.5", 14.5, "14,5"},
      {"-12", -12, "-12"},
      {"+4", 4, "4"},
      {"-0", 0, "0"},
      {"000", 0, "0"},
      {"-007X", -7, "-7"},
      {" 1 2\t3\n4", 1234, "1234"},  // blanks, tabs and line feeds are skipped everywhere
      {"- 5", -5, "-5"},
      {"1E3", 1000, "1000"},
      {"1.5D1", 15, "15"},
      {"2E", 2, "2"},
      {"5E+", 5, "5"},
      {".5", 0.5, "0,5"},
      {"5.", 5, "5"},
      {"12.000", 12, "12"},
      {"&HFF", 255, "255"},
      {"&O17", 15, "15"},
      {"&X1", 0, "0"},
      {"--5", 0, "0"},
      {"1.2.3", 1.2, "1,2"},
      {"5 1", 51, "51"},
      {"1234567890123456", 1234567890123456.0, "1234567890123456"},
      {"RMIS001002", 0, "0"},
      {"0012345678901234567890", 12345678901234567890.0, "12345678901234567890"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
    EXPECT_EQ(LeadingNumberText(c.text), c.written) << c.text;
  }
}

TEST(LeadingNumber, ExponentsAreWrittenOutAsPlainDigits) {
  // Exponents are written out in full: 1.5E300 takes 301 digits, and an exponent far below the
  // smallest value gives 0.
  EXPECT_EQ(LeadingNumberText("1.5E20"), "150000000000000000000");
  EXPECT_EQ(LeadingNumberText("1E-7"), "0,0000001");
  EXPECT_EQ(LeadingNumberText("0.0000001"), "0,0000001");
  EXPECT_EQ(LeadingNumberText("1.5E300").size(), 301u);
  EXPECT_EQ(LeadingNumberText("1E-99999999999999999999"), "0");
}

TEST(LeadingNumber, ANumberTooLargeToHoldIsAFailureNotAText) {
  // The read overflows to infinity, which the writer refuses with kInvalidData quoting the input
  // text.
  EXPECT_TRUE(std::isinf(LeadingNumber("1E99999999999999999999")));
  try {
    (void)LeadingNumberText("9E400");
    FAIL() << "an infinite value was written";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kInvalidData);
    EXPECT_EQ(failure.text(),
              "Il valore '9E400' \xE8 un numero troppo grande per essere scritto nel documento.");
  }
}

}  // namespace
}  // namespace frame
