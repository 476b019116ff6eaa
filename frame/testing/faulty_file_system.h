// The machine's file system with one failure injected: the nth call of a chosen operation
// fails with a chosen system error, exactly as the real operation reports one. Every other call
// goes to the real file system, so a test sees what a real fault leaves on disk.
#pragma once

#include <cerrno>
#include <map>

#include "file_system.h"

namespace frame::testing {

enum class FileCall { kRead, kCreate, kWrite, kClose, kCopy, kRename, kRemove };

class FaultyFileSystem final : public FileSystem {
 public:
  // Makes call number `nth` (from 1) of `call` fail with `error_number`.
  void FailOn(FileCall call, int nth, int error_number = EIO);
  // How many times each operation was called.
  int Calls(FileCall call) const;
  // Makes every Read of a file opened for reading hand out at most `bytes` (0: no limit), so a
  // small export is read in several pieces.
  void LimitReads(std::size_t bytes) { readLimit_ = bytes; }

  bool IsVisibleFile(const std::filesystem::path& file) override;
  bool Exists(const std::filesystem::path& file) override;
  std::string ReadAll(const std::filesystem::path& file) override;
  // Opening counts as a read, and so does every Read of the file opened.
  std::unique_ptr<InputFile> OpenForReading(const std::filesystem::path& file) override;
  std::unique_ptr<OutputFile> Create(const std::filesystem::path& file) override;
  // Counts as a Create.
  std::unique_ptr<OutputFile> CreateNew(const std::filesystem::path& file) override;
  void CopyReplacing(const std::filesystem::path& source,
                     const std::filesystem::path& target) override;
  void RenameNoReplace(const std::filesystem::path& source,
                       const std::filesystem::path& target) override;
  void Remove(const std::filesystem::path& file) override;

  // Counts a call and tells whether it must fail (used by the files it creates).
  bool Count(FileCall call);
  int ErrorFor(FileCall call) const;

 private:
  PosixFileSystem real_;
  std::map<FileCall, int> calls_;
  std::map<FileCall, std::pair<int, int>> failures_;  // call -> (nth, errno)
  std::size_t readLimit_ = 0;
};

}  // namespace frame::testing
