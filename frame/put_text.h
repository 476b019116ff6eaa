// Writing a text into a line that is being built in place, in memory made ready beforehand.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace frame {

// Copies the text to `out` and gives the position after it. The values of a document line are
// mostly a few bytes long, so the short ones are copied in two overlapping moves of a fixed width
// (each compiles to a single load and store) rather than through a call of memcpy; only the
// text's own bytes are read and written.
inline char* PutText(char* out, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size > 32) {
    std::memcpy(out, from, size);
  } else if (size >= 16) {
    std::memcpy(out, from, 16);
    std::memcpy(out + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    // One to three bytes: the first, the middle and the last, some of them the same.
    out[0] = from[0];
    out[size / 2] = from[size / 2];
    out[size - 1] = from[size - 1];
  }
  return out + size;
}

// The two digits of every number below 100, "00" to "99": a number of up to two digits is
// written with one copy, without a division per digit.
inline constexpr std::string_view kDigitPairs =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243"
    "4445464748495051525354555657585960616263646566676869707172737475767778798081828384858687"
    "888990919293949596979899";

// The last two digits of a number that is not negative, at `out`; gives the position after them.
inline char* PutTwoDigits(char* out, unsigned number) {
  std::memcpy(out, kDigitPairs.data() + 2 * (number % 100), 2);
  return out + 2;
}

}  // namespace frame
