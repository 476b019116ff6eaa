/*
 * Tests the list of a run: Italian counts grouped with points, the summary line, the text saved
 * with a final line end, and list names beside the working document. It also tests saving, which
 * replaces an earlier list or, when any step fails, leaves that list whole and returns a box text.
 */
#include "run_list.h"

#include <gtest/gtest.h>

#include "faulty_file_system.h"
#include "program_dir.h"

namespace frame {
namespace {

TEST(ItalianCount, PartsThousandsWithPoints) {
  // Points separate groups of three digits counted from the right: 1234567 gives 1.234.567.
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "0"},        {7, "7"},          {999, "999"},        {1000, "1.000"},
      {1234, "1.234"}, {32767, "32.767"}, {999999, "999.999"}, {1234567, "1.234.567"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(ItalianCount(count), text) << count;
}

TEST(SummaryLine, CountsEntriesProblemsAndRecordsWithoutEntry) {
  RunList list;
  list.records = 1500;
  list.entries = 1234;
  list.entriesWithMessages = 56;
  // Lines not considered are records minus entries: 1500 - 1234 = 266.
  EXPECT_EQ(SummaryLine(list),
            "Riepilogo: 1.234 alunni elencati, 56 con problemi, 266 righe non considerate.\r\n");
  EXPECT_EQ(SummaryLine(RunList{}),
            "Riepilogo: 0 alunni elencati, 0 con problemi, 0 righe non considerate.\r\n");
}

TEST(SavedListText, EndsWithALineEnd) {
  // CRLF is added only when the text does not already end with one; an empty text stays empty.
  EXPECT_EQ(SavedListText("Alunno A\r\nFine."), "Alunno A\r\nFine.\r\n");
  EXPECT_EQ(SavedListText("Alunno A\r\n"), "Alunno A\r\n");
  EXPECT_EQ(SavedListText(""), "");
}

TEST(ListNames, StandBesideTheWorkingDocument) {
  RunList list;
  list.workingName = std::filesystem::path("/scuola") / "ARSIS-2011-03-09-08-05-07.txt";
  // Elenco- or Elenco-problemi- is put before the working document's name, in the same directory.
  EXPECT_EQ(ProposedListName(list, ListKind::kWhole),
            std::filesystem::path("/scuola") / "Elenco-ARSIS-2011-03-09-08-05-07.txt");
  EXPECT_EQ(ProposedListName(list, ListKind::kProblems),
            std::filesystem::path("/scuola") / "Elenco-problemi-ARSIS-2011-03-09-08-05-07.txt");
}

TEST(SaveListFile, WritesTheBytesAndReplacesAnEarlierList) {
  testing::ProgramDir dir;
  dir.Write("Elenco.txt", "vecchio");
  PosixFileSystem files;
  // The bytes are written as given, one byte for 0xC8, and the earlier content is replaced.
  SaveListFile(files, dir.path() / "Elenco.txt", "Alunno \xC8\r\n");
  EXPECT_EQ(dir.Files(), (std::map<std::string, std::string>{{"Elenco.txt", "Alunno \xC8\r\n"}}));
}

// Whichever step fails, the earlier list stays whole and no temporary file is left.
TEST(SaveListFile, AFailureLeavesTheEarlierFileAndNothingElse) {
  for (const testing::FileCall call : {testing::FileCall::kCreate, testing::FileCall::kWrite,
                                       testing::FileCall::kClose, testing::FileCall::kCopy}) {
    testing::ProgramDir dir;
    dir.Write("Elenco.txt", "vecchio");
    testing::FaultyFileSystem files;
    // Create, write, close and copy each fail once with ENOSPC. SaveList returns a box text naming
    // the list instead of throwing, and only the earlier file, with its old content, remains.
    files.FailOn(call, 1, ENOSPC);
    const std::optional<std::string> box =
        SaveList(files, dir.path() / "Elenco.txt", RunList{}, "Alunno A\r\n", ListKind::kWhole);
    ASSERT_TRUE(box.has_value());
    EXPECT_NE(box->find((dir.path() / "Elenco.txt").string()), std::string::npos) << *box;
    EXPECT_EQ(dir.Files(), (std::map<std::string, std::string>{{"Elenco.txt", "vecchio"}}))
        << static_cast<int>(call);
  }
}

}  // namespace
}  // namespace frame
