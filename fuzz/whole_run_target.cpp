// Fuzz target: one whole run of a program (FUZZED_PROGRAM, from FUZZED_PROGRAM_HEADER) on
// arbitrary export bytes, with the recording desktop, the machine's file system and a fixed
// clock. The program directory is made once per process, inside a sandbox directory of its own
// so that a file written beside it shows, and emptied before every input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include FUZZED_PROGRAM_HEADER
#include "program_dir.h"
#include "run_harness.h"
#include "run_invariants.h"

namespace {

namespace fs = std::filesystem;

class Sandbox {
 public:
  Sandbox() : programDirectory_(root_.path() / "programma") {
    fs::create_directory(programDirectory_);
  }

  const fs::path& programDirectory() const { return programDirectory_; }

  void Empty() const {
    for (const auto& entry : fs::directory_iterator(programDirectory_)) fs::remove_all(entry);
  }

 private:
  frame::testing::ProgramDir root_;
  fs::path programDirectory_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Sandbox sandbox;
  const frame::ProgramDescription& program = FUZZED_PROGRAM;
  sandbox.Empty();

  const std::string exportBytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream exportFile(
        sandbox.programDirectory() / std::string(program.exportLiteral.substr(1)),
        std::ios::binary);
    exportFile.write(exportBytes.data(), static_cast<std::streamsize>(exportBytes.size()));
  }
  const frame::testing::RunResult result =
      frame::testing::RunOnce(program, sandbox.programDirectory());
  const std::string broken =
      fuzzing::BrokenRunPromise(program, result, sandbox.programDirectory(), exportBytes);
  if (!broken.empty()) {
    std::fprintf(stderr, "%s: %s\n", std::string(program.name).c_str(), broken.c_str());
    std::abort();
  }
  return 0;
}
