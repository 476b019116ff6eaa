// A file opened for reading that hands out its text at most a few bytes at a time, as a file
// the system reads in short pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "file_system.h"

namespace frame::testing {

class PiecesInputFile final : public InputFile {
 public:
  PiecesInputFile(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
  std::size_t Read(char* into, std::size_t room) override {
    const std::size_t size = std::min({room, piece_, text_.size() - taken_});
    std::memcpy(into, text_.data() + taken_, size);
    taken_ += size;
    return size;
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t taken_ = 0;
};

}  // namespace frame::testing
