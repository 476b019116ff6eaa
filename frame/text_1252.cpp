/*
 * Converts between Windows-1252 bytes and Unicode through one table for bytes 0x80-0x9F, every
 * other byte being its own code point, with UTF-8 written and parsed by hand. Encoding searches
 * the same table, so the two directions use one mapping.
 */
#include "text_1252.h"

#include <array>
#include <cstdint>

namespace frame {
namespace {

// Unicode code points of bytes 0x80-0x9F; the undefined ones keep their own number.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::uint32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// Code points here are at most 0xFFFF, so three bytes suffice; for example 0xE9 gives 0xC3 then
// 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Any character EncodeAs1252 rejects becomes '?'.
char ByteOf(std::uint32_t cp) {
  char byte = '?';
  return EncodeAs1252(cp, byte) ? byte : '?';
}

}  // namespace

bool EncodeAs1252(char32_t cp, char& byte) {
  // Bytes below 0x80 and from 0xA0 to 0xFF equal their code point; only 0x80-0x9F need the table.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    byte = static_cast<char>(cp);
    return true;
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) {
      byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

namespace {

// Applied once per byte to fill kUpperCase1252; bytes with no single-byte capital fall through
// unchanged.
constexpr char UpperOf(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  switch (byte) {
    case 0x9A:  // \u0161
    case 0x9C:  // \u0153
    case 0x9E:  // \u017e
      return static_cast<char>(byte - 0x10);
    case 0xFF:  // \u00ff
      return static_cast<char>(0x9F);
    default:
      break;
  }
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  return static_cast<char>(byte);
}

}  // namespace

// Worked out once, when the program is built.
constinit const std::array<char, 256> detail::kUpperCase1252 = [] {
  std::array<char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = UpperOf(static_cast<unsigned char>(byte));
  return table;
}();

std::string Utf8From1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  AppendUtf8From1252(out, text);
  return out;
}

void AppendUtf8From1252(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      AppendUtf8(out, CodePointOf(byte));
    }
  }
}

char16_t CodePointOf1252(char c) {
  return static_cast<char16_t>(CodePointOf(static_cast<unsigned char>(c)));
}

std::string Utf8To1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    // The lead byte sets the length and gives its low bits; a continuation byte or 0xF8 and up
    // leaves length 0.
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07;
    }
    // Input ending mid-sequence is invalid too.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // A broken sequence costs one '?' and advances one byte, so its remaining bytes are read again
    // as leads, each continuation giving its own '?'.
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    // For example C3 A9 builds (3 << 6) | 0x29 = 0xE9, which encodes as byte 0xE9; four-byte
    // characters are above 0xFFFF and always become '?'.
    out += ByteOf(cp);
    i += length;
  }
  return out;
}

}  // namespace frame
