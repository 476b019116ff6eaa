// A file opened for reading that hands out its text at most a few bytes at a time, as a file
// the system reads in short pieces; it tells the size it is given (0: none), right or not, as
// a file that grows or shrinks while it is read.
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
  PiecesInputFile(std::string_view text, std::size_t piece, std::size_t sizeHint = 0)
      : text_(text), piece_(piece), sizeHint_(sizeHint) {}
  std::size_t Read(char* into, std::size_t room) override {
    const std::size_t size = std::min({room, piece_, text_.size() - taken_});
    std::memcpy(into, text_.data() + taken_, size);
    taken_ += size;
    return size;
  }
  std::size_t SizeHint() const override { return sizeHint_; }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t sizeHint_;
  std::size_t taken_ = 0;
};

}  // namespace frame::testing
