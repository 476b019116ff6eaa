#include "text_1252.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace frame {
namespace {

// Every lower-case letter of the code page beside its capital, byte for byte.
constexpr std::string_view kLower =
    "abcdefghijklmnopqrstuvwxyz"
    "\x9A\x9C\x9E\xFF"  // š œ ž ÿ
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6"  // ÷ (F7) is no letter
    "\xF8\xF9\xFA\xFB\xFC\xFD\xFE";
constexpr std::string_view kUpper =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\x8A\x8C\x8E\x9F"  // Š Œ Ž Ÿ
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6"
    "\xD8\xD9\xDA\xDB\xDC\xDD\xDE";

TEST(UpperCase1252, MapsEveryLowerCaseLetterOfTheCodePageAndNothingElse) {
  ASSERT_EQ(kLower.size(), kUpper.size());
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const std::size_t letter = kLower.find(c);
    const char expected = letter == std::string_view::npos ? c : kUpper[letter];
    EXPECT_EQ(UpperCase1252(c), expected) << "byte " << byte;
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
