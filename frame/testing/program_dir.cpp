/*
 * Creates a uniquely named directory under the system temporary folder for one test, reads and
 * writes files there by name, and deletes it with its contents on destruction.
 */
#include "program_dir.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace frame::testing {

ProgramDir::ProgramDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // The random number and the process-wide counter together keep two directories of the same run
  // apart even if the random source repeats.
  path_ = base / ("converter-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

ProgramDir::~ProgramDir() {
  std::error_code ignored;
  // Owner permissions are added back first so a test that restricted the directory still gets it
  // removed; errors are ignored so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ProgramDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file " + std::string(name));
}

std::string ProgramDir::Read(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  if (!in) throw std::runtime_error("missing file " + std::string(name));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ProgramDir::Has(std::string_view name) const {
  return std::filesystem::exists(path_ / std::string(name));
}

std::map<std::string, std::string> ProgramDir::Files() const {
  std::map<std::string, std::string> files;
  // Only top-level regular files are read; subdirectories are skipped.
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = Read(entry.path().filename().string());
    }
  }
  return files;
}

}  // namespace frame::testing
