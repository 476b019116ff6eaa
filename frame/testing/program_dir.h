// A fresh program directory for a test, removed at the end, with helpers to put an export in
// it and to read back what a run left there.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace frame::testing {

class ProgramDir {
 public:
  ProgramDir();
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file (raw bytes) in the directory.
  void Write(std::string_view name, std::string_view bytes) const;
  // The raw bytes of a file of the directory; fails the test when it is missing.
  std::string Read(std::string_view name) const;
  bool Has(std::string_view name) const;
  // Every regular file of the directory, by name, with its bytes.
  std::map<std::string, std::string> Files() const;

 private:
  std::filesystem::path path_;
};

}  // namespace frame::testing
