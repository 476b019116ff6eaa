// Each program run in the terminal after a good run, with the file system refusing one step:
// the run must end with a clear error (exit 1, the error box naming the file and the reason),
// never with a signal, and leave every document of the earlier run as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "converter_table.h"
#include "earlier_run.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using frame::testing::ProcessResult;

// Wide enough for a slow start of the program (an instrumented build on a busy machine).
constexpr int kSecondsAhead = 60;

// The run ended through its one failure path: exit 1, no completion, and the error box (its
// title the program's name) is the last thing on standard error and holds `reason`.
::testing::AssertionResult EndsWithClearError(const Converter& converter,
                                              const ProcessResult& result,
                                              std::string_view reason) {
  const std::string title = converter.name + "\n";
  const std::size_t box = result.err.starts_with(title) ? 0 : result.err.rfind("\n" + title);
  const bool clear = result.signal == 0 && result.exitStatus == 1 &&
                     result.out.find("completata.") == std::string::npos &&
                     box != std::string::npos && result.err.find(reason, box) != std::string::npos;
  if (clear) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "exit " << result.exitStatus << ", signal " << result.signal << ", expected the box '"
         << converter.name << "' with \"" << reason << "\"\n--- stderr:\n"
         << result.err << "\n--- stdout (end):\n"
         << result.out.substr(result.out.size() > 400 ? result.out.size() - 400 : 0);
}

class FaultTest : public ::testing::TestWithParam<Converter> {
 protected:
  const Converter& converter() const { return GetParam(); }
};

TEST_P(FaultTest, ReadOnlyProgramDirectory) {
  const Operator user = UnprivilegedOperator(converter());
  if (!user.available) GTEST_SKIP() << "cannot run the program as an unprivileged user here";
  EarlierRun earlier(converter(), SampleExport(converter()), user.userId);
  ASSERT_FALSE(HasFailure());
  fs::permissions(earlier.dir(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, "accesso negato"));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NothingNew());
}

// The operator protected the document sent last time: the run must not replace it behind the
// protection's back.
TEST_P(FaultTest, ReadOnlyFinalDocument) {
  const Operator user = UnprivilegedOperator(converter());
  if (!user.available) GTEST_SKIP() << "cannot run the program as an unprivileged user here";
  EarlierRun earlier(converter(), SampleExport(converter()), user.userId);
  ASSERT_FALSE(HasFailure());
  fs::permissions(earlier.finalDocument(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, "accesso negato"));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NoTemporaryFile());
}

TEST_P(FaultTest, FinalDocumentNameTakenByADirectory) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  fs::remove(earlier.finalDocument());
  fs::create_directory(earlier.finalDocument());
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, "esiste una cartella con questo nome"));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NoTemporaryFile());
}

TEST_P(FaultTest, WorkingDocumentNameTakenByADirectory) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  for (const std::string& stamp : ComingStampTexts(kSecondsAhead)) {
    // The first run's own working document, where the program keeps it, stays a document.
    const fs::path name = earlier.dir() / (converter().workingPrefix + stamp + ".txt");
    if (!fs::exists(name)) fs::create_directory(name);
  }
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, "esiste una cartella con questo nome"));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NothingNew());
}

// The programs ignore SIGXFSZ, so the limit reaches them as a failed write.
TEST_P(FaultTest, FileSizeLimitReachedWhileWriting) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  earlier.Remember();

  frame::testing::ProcessSetup limited;
  limited.fileSizeLimit = 64;
  const ProcessResult result = earlier.RunAgain(limited);
  EXPECT_TRUE(
      EndsWithClearError(converter(), result, "il file supera la dimensione massima consentita"));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NoTemporaryFile());
}

TEST_P(FaultTest, UnreadableExport) {
  const Operator user = UnprivilegedOperator(converter());
  if (!user.available) GTEST_SKIP() << "cannot run the program as an unprivileged user here";
  EarlierRun earlier(converter(), SampleExport(converter()), user.userId);
  ASSERT_FALSE(HasFailure());
  fs::permissions(earlier.exportFile(), fs::perms::none);
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, "accesso negato"));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NothingNew());
}

// A directory under the export's name is no export: the missing-export box, nothing written.
TEST_P(FaultTest, ExportNameTakenByADirectory) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  fs::remove(earlier.exportFile());
  fs::create_directory(earlier.exportFile());
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, "Non trovo il file originale in '"));
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NothingNew());
}

INSTANTIATE_TEST_SUITE_P(Programs, FaultTest, ::testing::ValuesIn(BuiltConverters()),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FaultTest);

class ArchiveFaultTest : public FaultTest {};

TEST_P(ArchiveFaultTest, ArchiveNameTakenByADirectory) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  const ComingArchives coming = ComingArchiveNames(earlier, converter().archive, kSecondsAhead);
  ASSERT_FALSE(coming.names.empty()) << "no dated archive after the first run";
  for (const fs::path& name : coming.names) {
    fs::remove(name);
    fs::create_directory(name);
  }
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, coming.nameStart));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NoTemporaryFile());
}

INSTANTIATE_TEST_SUITE_P(Programs, ArchiveFaultTest,
                         ::testing::ValuesIn(ConvertersWithArchive({ArchiveName::kTimed,
                                                                    ArchiveName::kDaily})),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ArchiveFaultTest);

// An archive carries the second of its run; a file already under that name belongs to another
// run and is never replaced.
class TimedArchiveFaultTest : public FaultTest {};

TEST_P(TimedArchiveFaultTest, ArchiveNameTakenByAFile) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  const ComingArchives coming = ComingArchiveNames(earlier, ArchiveName::kTimed, kSecondsAhead);
  ASSERT_FALSE(coming.names.empty()) << "no archive with date and time after the first run";
  for (const fs::path& name : coming.names) {
    std::ofstream(name, std::ios::binary) << "archivio di un'altra elaborazione\r\n";
  }
  earlier.Remember();

  const ProcessResult result = earlier.RunAgain();
  EXPECT_TRUE(EndsWithClearError(converter(), result, "esiste gi\xC3\xA0 un file con questo nome"));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NoTemporaryFile());
}

INSTANTIATE_TEST_SUITE_P(Programs, TimedArchiveFaultTest,
                         ::testing::ValuesIn(ConvertersWithArchive({ArchiveName::kTimed})),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TimedArchiveFaultTest);

}  // namespace
}  // namespace reliability
