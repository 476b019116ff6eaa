#include "text_1252.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

TEST(UpperCase1252, MapsEveryLowerCaseLetterOfTheCodePageAndNothingElse) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    int expected = byte;
    if (byte >= 'a' && byte <= 'z') expected = byte - 0x20;
    if (byte == 0x9A || byte == 0x9C || byte == 0x9E) expected = byte - 0x10;  // š œ ž
    if (byte == 0xFF) expected = 0x9F;                                         // ÿ
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) expected = byte - 0x20;  // à-þ, not ÷
    EXPECT_EQ(static_cast<unsigned char>(UpperCase1252(c)), expected) << "byte " << byte;
  }
}

TEST(UpperCase1252, KeepsSharpSAndMicroSign) {
  EXPECT_EQ(UpperCase1252('\xDF'), '\xDF');
  EXPECT_EQ(UpperCase1252('\xB5'), '\xB5');
}

TEST(Utf8From1252, DecodesAccentsEuroAndUndefinedBytes) {
  EXPECT_EQ(Utf8From1252("pi\xF9"), "pi\xC3\xB9");
  EXPECT_EQ(Utf8From1252("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(Utf8From1252("\x81"), "\xC2\x81");
  EXPECT_EQ(Utf8From1252(std::string("a\0b\r\n", 5)), std::string("a\0b\r\n", 5));
}

TEST(Utf8To1252, RoundTripsEveryByteAndMarksWhatItCannotCarry) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8To1252(Utf8From1252(all)), all);
  EXPECT_EQ(Utf8To1252("\xE4\xB8\xAD"), "?");  // a CJK character
  EXPECT_EQ(Utf8To1252("a\xC3"), "a?");        // cut sequence
  EXPECT_EQ(Utf8To1252("\xFF\xFEx"), "??x");   // not UTF-8 at all
}

}  // namespace
}  // namespace frame
