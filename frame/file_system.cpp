/*
 * Holds the file layer's platform-independent pieces: a reader over text already in memory, the
 * block buffering in front of a platform's WriteToFile and CloseFile, and the default
 * OpenForReading and CreateNew built on ReadAll, IsVisibleFile and Create.
 */
#include "file_system.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace frame {
namespace {

// A file already read whole, handed out a piece at a time.
class WholeInputFile final : public InputFile {
 public:
  explicit WholeInputFile(std::string content) : content_(std::move(content)) {}
  std::size_t SizeHint() const override { return content_.size(); }
  std::size_t Read(char* into, std::size_t room) override {
    // Once taken_ reaches the content's size, every further Read gives 0, the end of the file.
    const std::size_t size = std::min(room, content_.size() - taken_);
    if (size > 0) std::memcpy(into, content_.data() + taken_, size);
    taken_ += size;
    return size;
  }

 private:
  std::string content_;
  std::size_t taken_ = 0;
};

}  // namespace

void BlockOutputFile::Write(std::string_view bytes) {
  // With 60 KiB held, a 10 KiB write first sends the 60 KiB and then holds the 10 KiB; a write of
  // a whole block or more skips the buffer.
  if (held_.size() + bytes.size() > kBlock) WriteHeldBack();
  if (bytes.size() >= kBlock) {
    WriteToFile(bytes);
  } else {
    held_.append(bytes);
  }
}

void BlockOutputFile::Close() {
  if (closed_) return;
  // Set before the flush, so a second Close does nothing, even after the first one threw.
  closed_ = true;
  WriteHeldBack();
  CloseFile();
}

void BlockOutputFile::WriteHeldBack() {
  if (held_.empty()) return;
  // Bytes whose write failed are not tried again.
  const std::string block = std::exchange(held_, {});
  WriteToFile(block);
}

std::unique_ptr<InputFile> InputFileOver(std::string content) {
  return std::make_unique<WholeInputFile>(std::move(content));
}

std::string ReadRest(InputFile& file) {
  std::string content;
  content.reserve(file.SizeHint());
  char chunk[1 << 16];
  while (const std::size_t got = file.Read(chunk, sizeof chunk)) content.append(chunk, got);
  return content;
}

std::unique_ptr<InputFile> FileSystem::OpenForReading(const std::filesystem::path& file) {
  return InputFileOver(ReadAll(file));
}

std::unique_ptr<OutputFile> FileSystem::CreateNew(const std::filesystem::path& file) {
  if (IsVisibleFile(file)) return nullptr;
  return Create(file);
}

}  // namespace frame
