/*
 * Checks how an argument list becomes a CommandLine: the action to take, the console and yes
 * flags, and an optional directory that is turned into an absolute path with no trailing slash. An
 * unknown option, a bare name, or a --dir with no value gives kBad rather than being ignored.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

TEST(ParseCommandLine, NoArgumentsIsTheWindowProgram) {
  const CommandLine line = ParseCommandLine({});
  EXPECT_EQ(line.action, CommandLine::Action::kRun);
  EXPECT_FALSE(line.console);
  EXPECT_FALSE(line.yes);
  EXPECT_FALSE(line.directory.has_value());
}

TEST(ParseCommandLine, ReadsEveryOption) {
  const CommandLine line = ParseCommandLine({"--console", "--yes", "--dir", "/scuola/dati/"});
  EXPECT_TRUE(line.console);
  EXPECT_TRUE(line.yes);
  // The trailing slash is dropped, and the "--dir=" form is read like the separate-value form.
  EXPECT_EQ(line.directory, std::filesystem::path("/scuola/dati"));
  EXPECT_EQ(ParseCommandLine({"--dir=/"}).directory, std::filesystem::path("/"));
  EXPECT_EQ(ParseCommandLine({"--help"}).action, CommandLine::Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"--version"}).action, CommandLine::Action::kVersion);
}

TEST(ParseCommandLine, ARelativeDirectoryIsMadeAbsolute) {
  const CommandLine line = ParseCommandLine({"--dir", "dati/"});
  ASSERT_TRUE(line.directory.has_value());
  // The relative directory is resolved against the working directory at the moment of parsing.
  EXPECT_EQ(*line.directory, std::filesystem::current_path() / "dati");
}

TEST(ParseCommandLine, UnknownOptionsAndMissingValuesAreBad) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--dir"}, {"--bogus"}, {"file.tab"}, {"--dir="}}) {
    EXPECT_EQ(ParseCommandLine(arguments).action, CommandLine::Action::kBad);
  }
}

}  // namespace
}  // namespace frame
