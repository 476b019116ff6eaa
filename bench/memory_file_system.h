// A file system held in memory, so a measured run spends its time on the conversion and not on
// the disk. Files are whole texts by name; nothing is hidden and there are no directories.
#pragma once

#include <map>
#include <string>

#include "file_system.h"

namespace bench {

class MemoryFileSystem final : public frame::FileSystem {
 public:
  std::map<std::filesystem::path, std::string> files;

  bool IsVisibleFile(const std::filesystem::path& file) override;
  bool Exists(const std::filesystem::path& file) override;
  std::string ReadAll(const std::filesystem::path& file) override;
  std::unique_ptr<frame::OutputFile> Create(const std::filesystem::path& file) override;
  void CopyReplacing(const std::filesystem::path& source,
                     const std::filesystem::path& target) override;
  void RenameNoReplace(const std::filesystem::path& source,
                       const std::filesystem::path& target) override;
  void Remove(const std::filesystem::path& file) override;
};

}  // namespace bench
