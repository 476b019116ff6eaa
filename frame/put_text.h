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

}  // namespace frame
