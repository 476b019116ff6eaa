/*
 * Implements the frame file system over the public map from path to text, so a run reads its
 * export and writes its document in memory. A missing file fails through ThrowFileFailure with
 * ENOENT, and a rename onto an existing file with EEXIST.
 */
#include "memory_file_system.h"

#include <cerrno>

#include "run_failure.h"

namespace bench {
namespace {

class MemoryOutputFile final : public frame::OutputFile {
 public:
  // Writes go straight into the map entry that Create made; std::map keeps that reference valid
  // while other entries are inserted or erased.
  explicit MemoryOutputFile(std::string& text) : text_(text) {}
  void Write(std::string_view bytes) override { text_.append(bytes); }
  void Close() override {}

 private:
  std::string& text_;
};

}  // namespace

bool MemoryFileSystem::IsVisibleFile(const std::filesystem::path& file) {
  return files.count(file) != 0;
}

bool MemoryFileSystem::Exists(const std::filesystem::path& file) {
  return files.count(file) != 0;
}

std::string MemoryFileSystem::ReadAll(const std::filesystem::path& file) {
  const auto found = files.find(file);
  if (found == files.end()) frame::ThrowFileFailure(frame::FileOperation::kRead, file, ENOENT);
  return found->second;
}

std::unique_ptr<frame::OutputFile> MemoryFileSystem::Create(const std::filesystem::path& file) {
  std::string& text = files[file];
  // operator[] returns an existing file's text, so clearing it makes Create truncate.
  text.clear();
  return std::make_unique<MemoryOutputFile>(text);
}

void MemoryFileSystem::CopyReplacing(const std::filesystem::path& source,
                                     const std::filesystem::path& target) {
  files[target] = ReadAll(source);
}

void MemoryFileSystem::RenameNoReplace(const std::filesystem::path& source,
                                       const std::filesystem::path& target) {
  // The target check runs before the extract, so an existing target is never replaced and the
  // source stays put.
  if (files.count(target) != 0) {
    frame::ThrowFileFailure(frame::FileOperation::kRename, source, EEXIST, target);
  }
  // extract moves the entry to its new key without copying the text.
  auto node = files.extract(source);
  if (node.empty()) frame::ThrowFileFailure(frame::FileOperation::kRename, source, ENOENT, target);
  node.key() = target;
  files.insert(std::move(node));
}

void MemoryFileSystem::Remove(const std::filesystem::path& file) {
  if (files.erase(file) == 0) frame::ThrowFileFailure(frame::FileOperation::kDelete, file, ENOENT);
}

}  // namespace bench
