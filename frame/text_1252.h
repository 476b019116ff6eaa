// Windows-1252 text: the single-byte code page of the exports, the documents and every text
// the operator reads. Texts are held as std::string of raw 1252 bytes; these helpers convert at
// the edges (screen, terminal, file names) and upper-case the way the school's software does.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace frame {

// Upper-cases a-z and the 1252 lower-case letters (š œ ž ÿ and à-þ except ÷); ß and µ have no
// single-byte capital and stay. Every other byte is carried unchanged.
// Inline: the export reader calls it for every byte of the export.
namespace detail {
extern const std::array<char, 256> kUpperCase1252;  // every byte's capital
}  // namespace detail
inline char UpperCase1252(char c) {
  return detail::kUpperCase1252[static_cast<unsigned char>(c)];
}

// Decodes 1252 bytes to UTF-8 for display. The five bytes 1252 leaves undefined map to the C1
// control of the same number, as the platforms' own converters do.
std::string Utf8From1252(std::string_view text);
// The same, added at the end of out.
void AppendUtf8From1252(std::string& out, std::string_view text);

// The Unicode character of one 1252 byte, with the same mapping; every one of them is a single
// UTF-16 unit.
char16_t CodePointOf1252(char c);

// The 1252 byte of a Unicode character, false when 1252 has none for it. The five undefined
// bytes stand for the C1 controls of the same number, as in the decoding above.
bool EncodeAs1252(char32_t cp, char& byte);

// Encodes UTF-8 as 1252 for texts that must stand in the message area (paths, system reasons).
// A character 1252 cannot carry, or a malformed sequence, becomes '?'.
std::string Utf8To1252(std::string_view text);

// The first n characters of a text, or the whole text when it is shorter. Inline: the programs
// cut several values of every record with it.
inline std::string_view FirstChars(std::string_view text, std::size_t n) {
  return text.substr(0, n);
}

inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace frame
