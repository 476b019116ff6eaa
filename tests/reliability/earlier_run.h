// A program directory that has seen one good run of its program, ready for a second run with a
// fault injected. The documents of the first run are marked as older ones (a line added at their
// end), so a second run that replaces or rewrites one of them shows even when it would write the
// same bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "converter_table.h"
#include "process_run.h"
#include "program_dir.h"

namespace reliability {

// Who runs a program in a permission test. Permission bits do not bind root, so a test run as
// root has the program run as the unprivileged user 65534; any other user runs it as itself.
struct Operator {
  bool available = false;          // false: the program cannot be run that way here
  std::optional<unsigned> userId;  // empty: as the test's own user
};
Operator UnprivilegedOperator(const Converter& converter);

class EarlierRun {
 public:
  // Runs the program once over `exportBytes` in a fresh directory, as `userId` when given (the
  // directory then belongs to that user), and waits for the next second, so that a second run
  // cannot share a name with this one. A first run that does not leave its document fails the
  // test (check HasFailure()).
  EarlierRun(const Converter& converter, const std::string& exportBytes,
             std::optional<unsigned> userId = std::nullopt);

  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path exportFile() const { return dir() / converter_.exportName; }
  // The final document the first run named in its completion text.
  const std::filesystem::path& finalDocument() const { return final_; }
  // The first run's other document: its archive, or its working document where it keeps that.
  std::optional<std::filesystem::path> archive() const;

  // Remembers the directory as the test leaves it before the second run: the names there and
  // the bytes of every document (the export excluded).
  void Remember();
  // The second run, in the terminal, as the same user as the first, with `setup` added.
  frame::testing::ProcessResult RunAgain(frame::testing::ProcessSetup setup = {}) const;

  // Every remembered document still there with the same bytes.
  ::testing::AssertionResult DocumentsIntact() const;
  // No hidden file (the temporary of an atomic copy) in the directory.
  ::testing::AssertionResult NoTemporaryFile() const;
  // Nothing in the directory but what was remembered.
  ::testing::AssertionResult NothingNew() const;

 private:
  std::set<std::string> Names() const;

  Converter converter_;
  frame::testing::ProgramDir dir_;
  std::optional<unsigned> userId_;
  std::filesystem::path final_;
  std::set<std::string> rememberedNames_;
  std::map<std::string, std::string> rememberedDocuments_;
};

// The date-and-time texts (yyyy-mm-dd-hh-mm-ss) of the local clock from one second ago to
// `seconds` seconds from now: the stamps a run started now can take.
std::vector<std::string> ComingStampTexts(int seconds);

// The archive names a second run could give from one second ago to `seconds` seconds from now,
// made from the first run's archive name (or its working document, where it keeps that) by
// putting each coming stamp of the kind's shape in the place of its own. Empty when the name
// has no such stamp.
struct ComingArchives {
  std::string nameStart;  // the part before the stamp, the same for every second
  std::vector<std::filesystem::path> names;
};
ComingArchives ComingArchiveNames(const EarlierRun& earlier, ArchiveName kind, int seconds);

// Gives to `userId` the directory and everything in it (a no-op without a user).
void GiveTo(const std::filesystem::path& dir, std::optional<unsigned> userId);

}  // namespace reliability
