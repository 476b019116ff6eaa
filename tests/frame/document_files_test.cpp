/*
 * Exercises the file side of a run: names stamped with the run's date and time, names kept inside
 * the program directory, the working document written with CRLF line ends, and the copy, rename
 * and remove steps of PosixFileSystem with their Italian failure texts. The fixture gives each
 * test a fresh program directory and a recording desktop, and builds a RunContext over them.
 * PublishDocument is checked to move the working document to an archive name before it replaces
 * the final document, so a clash on the archive name leaves the final document untouched. Name
 * codes, site run counting and the several-sites warning close the file.
 */
#include "document_files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "faulty_file_system.h"
#include "program_dir.h"
#include "recording_desktop.h"
#include "run_failure.h"
#include "site_rule.h"

namespace frame {
namespace {

class DocumentFilesTest : public ::testing::Test {
 protected:
  testing::ProgramDir dir;
  testing::RecordingDesktop desktop;
  PosixFileSystem files;
  // run is built from the members above it, which C++ constructs first because they are declared
  // first. Declaring run earlier would hand it objects that are not yet constructed.
  RunContext run{desktop, files, nullptr, dir.path(), dir.path() / "x.tab", {}};
};

TEST_F(DocumentFilesTest, NamesOfARunCarryItsStamp) {
  // Date parts and time parts are each joined by dashes and padded to two digits: 8, 5, 7 gives
  // 08-05-07.
  EXPECT_EQ(RunStamp({2011, 3, 9, 8, 5, 7}).dateText(), "2011-03-09");
  EXPECT_EQ(RunStamp({2011, 3, 9, 8, 5, 7}).timeText(), "08-05-07");
  EXPECT_EQ(RunStamp({2010, 6, 15, 17, 45, 0}).timeText(), "17-45-00");
  // WorkingName drops the prefix's leading backslash and puts prefix, date, time and .txt in the
  // program directory.
  EXPECT_EQ(WorkingName(run, "\\ARSIS-", {2011, 3, 9, 8, 5, 7}),
            dir.path() / "ARSIS-2011-03-09-08-05-07.txt");
}

TEST_F(DocumentFilesTest, ProgramFileStaysInTheProgramDirectory) {
  EXPECT_EQ(run.ProgramFile("\\Diplomati.txt"), dir.path() / "Diplomati.txt");
  // A byte above 0x7F in the name comes out as two UTF-8 bytes in the path, as the expected name
  // shows.
  EXPECT_EQ(run.ProgramFile("\\ARSIS_2010_\xC0"
                            "B.TXT"),
            dir.path() /
                "ARSIS_2010_\xC3\x80"
                "B.TXT");
  // Separators, parent references, an empty name and control characters are all refused with
  // RunFailure.
  for (const char* bad : {"\\a/b.txt", "\\..\\x", "\\", "\\..", "\\a\tb"}) {
    EXPECT_THROW((void)run.ProgramFile(bad), RunFailure) << bad;
  }
  // 255 bytes is the longest name file systems take; an accented letter takes two in UTF-8.
  EXPECT_NO_THROW((void)run.ProgramFile("\\" + std::string(255, 'A')));
  // 128 bytes of 0xC0 grow to 256 in UTF-8, so the length is judged after conversion, not on the
  // input's 128 bytes.
  for (const std::string& tooLong :
       {"\\" + std::string(256, 'A'), "\\" + std::string(128, '\xC0')}) {
    // try and FAIL are used instead of EXPECT_THROW so that the failure's kind and text can be
    // checked as well.
    try {
      (void)run.ProgramFile(tooLong);
      FAIL() << "an overlong name was made";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::kInvalidData);
      EXPECT_NE(failure.text().find("sarebbe troppo lungo per un file"), std::string::npos);
    }
  }
}

TEST_F(DocumentFilesTest, WorkingDocumentWritesLinesWithCrLf) {
  // Write adds no line end and WriteLine adds CRLF, so WriteLine of an empty text ends the line
  // Write began: uno, then duetre.
  WorkingDocument document(files, dir.path() / "W.txt");
  document.WriteLine("uno");
  document.Write("due");
  document.Write("tre");
  document.WriteLine("");
  document.Close();
  EXPECT_EQ(dir.Read("W.txt"), "uno\r\nduetre\r\n");
}

TEST_F(DocumentFilesTest, CreatingEmptiesAnEarlierFileOfThatName) {
  dir.Write("W.txt", "old content that is longer");
  // Creating the document truncates the existing longer file, so no old bytes remain after new.
  WorkingDocument document(files, dir.path() / "W.txt");
  document.WriteLine("new");
  document.Close();
  EXPECT_EQ(dir.Read("W.txt"), "new\r\n");
}

TEST_F(DocumentFilesTest, CompletionTextNamesTheFinalDocument) {
  // The path is quoted with its own separators, and CRLF splits the two sentences.
  EXPECT_EQ(CompletionText(dir.path() / "Diplomati.txt"),
            "Generazione documento '" + dir.path().string() +
                "/Diplomati.txt' completata.\r\nPremi il pulsante 'Continua' per terminare.");
}

TEST_F(DocumentFilesTest, CopyReplacesTheFinalDocumentAndLeavesNoTemporaryFile) {
  dir.Write("W.txt", "new");
  dir.Write("F.TXT", "old");
  files.CopyReplacing(dir.path() / "W.txt", dir.path() / "F.TXT");
  // Files() maps the directory's files to their contents, so the equality also shows no temporary
  // copy was left.
  EXPECT_EQ(dir.Files(), (std::map<std::string, std::string>{{"W.txt", "new"}, {"F.TXT", "new"}}));
}

TEST_F(DocumentFilesTest, FailedCopyLeavesTheFinalDocumentWholeAndNoTemporaryFile) {
  dir.Write("W.txt", "new");
  std::filesystem::create_directory(dir.path() / "F.TXT");  // a directory holds the name
  try {
    // The failure is of kind kFileCopy and names the target. Afterwards only W.txt is listed while
    // F.TXT is still a directory.
    files.CopyReplacing(dir.path() / "W.txt", dir.path() / "F.TXT");
    FAIL() << "the copy over a directory succeeded";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kFileCopy);
    EXPECT_NE(failure.text().find("Impossibile copiare il file '"), std::string::npos);
    EXPECT_NE(failure.text().find("F.TXT"), std::string::npos);
  }
  EXPECT_EQ(dir.Files(), (std::map<std::string, std::string>{{"W.txt", "new"}}));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "F.TXT"));
}

TEST_F(DocumentFilesTest, AReadOnlyFinalDocumentIsNotReplaced) {
  dir.Write("W.txt", "new");
  dir.Write("F.TXT", "old");
  // The target is made read-only for owner, group and others. The copy must then fail with the
  // access-denied reason, and F.TXT must keep old.
  std::filesystem::permissions(dir.path() / "F.TXT", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
  try {
    files.CopyReplacing(dir.path() / "W.txt", dir.path() / "F.TXT");
    FAIL() << "a read-only document was replaced";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kFileCopy);
    EXPECT_NE(failure.text().find("accesso negato"), std::string::npos);
  }
  EXPECT_EQ(dir.Files(), (std::map<std::string, std::string>{{"W.txt", "new"}, {"F.TXT", "old"}}));
}

TEST_F(DocumentFilesTest, PublishingAFailedStepLeavesTheEarlierFinalDocumentWhole) {
  dir.Write("F.TXT", "earlier final");
  dir.Write("W.txt", "new");
  dir.Write("A.txt", "archive of a run in the same second");
  // A.txt already exists, so the archive step fails. The final document and that archive stay as
  // they were, which shows the archive step comes before the final document is replaced.
  EXPECT_THROW(
      PublishDocument(run, dir.path() / "W.txt", dir.path() / "A.txt", dir.path() / "F.TXT"),
      RunFailure);
  EXPECT_EQ(dir.Read("F.TXT"), "earlier final");
  EXPECT_EQ(dir.Read("A.txt"), "archive of a run in the same second");

  // With a free archive name, W.txt is gone afterwards while B.txt and F.TXT both hold its text:
  // the working document is moved to the archive name and copied over the final one.
  PublishDocument(run, dir.path() / "W.txt", dir.path() / "B.txt", dir.path() / "F.TXT");
  EXPECT_EQ(
      dir.Files(),
      (std::map<std::string, std::string>{
          {"F.TXT", "new"}, {"B.txt", "new"}, {"A.txt", "archive of a run in the same second"}}));
}

TEST_F(DocumentFilesTest, RenameNeverReplacesAnExistingFile) {
  dir.Write("W.txt", "new");
  dir.Write("A.txt", "archive of an earlier run");
  try {
    // An existing target is refused with kTargetExists, and both files keep their content. A free
    // name then takes the move.
    files.RenameNoReplace(dir.path() / "W.txt", dir.path() / "A.txt");
    FAIL() << "the rename replaced a file";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kTargetExists);
    EXPECT_NE(failure.text().find("esiste gi\xE0 un file con questo nome"), std::string::npos);
  }
  EXPECT_EQ(dir.Read("A.txt"), "archive of an earlier run");
  EXPECT_EQ(dir.Read("W.txt"), "new");
  files.RenameNoReplace(dir.path() / "W.txt", dir.path() / "B.txt");
  EXPECT_FALSE(dir.Has("W.txt"));
  EXPECT_EQ(dir.Read("B.txt"), "new");
}

TEST_F(DocumentFilesTest, FileFailuresSayWhatAndWhyInItalian) {
  try {
    // The text is the action, the quoted path, a colon and the SystemReason of the errno, ended by
    // a full stop.
    files.Remove(dir.path() / "none.txt");
    FAIL();
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.text(), "Impossibile cancellare il file '" + dir.path().string() +
                                  "/none.txt': file o cartella inesistente.");
  }
  EXPECT_EQ(SystemReason(ENOSPC), "spazio su disco esaurito");
  EXPECT_EQ(SystemReason(EACCES), "accesso negato");
}

TEST_F(DocumentFilesTest, ReadingADirectoryOrAMissingFileFails) {
  std::filesystem::create_directory(dir.path() / "d.tab");
  // ReadAll fails both for a directory and for a missing file, and IsVisibleFile is false for a
  // directory.
  EXPECT_THROW((void)files.ReadAll(dir.path() / "d.tab"), RunFailure);
  EXPECT_THROW((void)files.ReadAll(dir.path() / "none.tab"), RunFailure);
  EXPECT_FALSE(files.IsVisibleFile(dir.path() / "d.tab"));
}

TEST(CheckNameCode, RefusesCharactersNoFileNameMayCarry) {
  EXPECT_NO_THROW(CheckNameCode("RMIS00100A", "codice"));
  EXPECT_NO_THROW(CheckNameCode("", "codice"));
  EXPECT_NO_THROW(CheckNameCode("\xC0\xC8", "codice"));
  // An empty code and bytes above 0x7F pass. Path separators, the other characters Windows refuses
  // in file names, control bytes and 0x7F are refused.
  for (const char* bad :
       {"A/B", "A\\B", "A:B", "A*", "A?", "A\"", "A<", "A>", "A|", "A\x01", "A\x7F"}) {
    EXPECT_THROW(CheckNameCode(bad, "codice della sede"), RunFailure) << bad;
  }
  try {
    CheckNameCode("RM/01", "codice della sede");
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kInvalidData);
    // The second argument is the label placed after Il in the text. rfind at position 0 only tests
    // that the text starts this way.
    EXPECT_EQ(failure.text().rfind("Il codice della sede 'RM/01' contiene caratteri", 0), 0u);
  }
}

TEST(SiteRule, CountsRunsOfEqualCodes) {
  // Runs of equal consecutive codes are counted, not distinct codes: A, B, A gives 3, and no codes
  // gives 0.
  const auto count = [](std::initializer_list<const char*> codes) {
    SiteRule sites;
    for (const char* code : codes) sites.CountSite(code);
    return sites.siteRunCount();
  };
  EXPECT_EQ(count({}), 0);
  EXPECT_EQ(count({"A", "A"}), 1);
  EXPECT_EQ(count({"A", "A", "B"}), 2);
  EXPECT_EQ(count({"A", "B", "A"}), 3);
}

TEST(SeveralSitesWarning, IsTheFixedTwoLineText) {
  // The text is fixed: the warning, CRLF, then the closing instruction.
  EXPECT_EQ(SeveralSitesWarning(),
            "ATTENZIONE!!! Il file contiene alunni di pi\xF9 plessi. La comunicazione va "
            "effettuata inviando un plesso per singola trasmissione.\r\nPremi il pulsante "
            "'Continua' per terminare.");
}

}  // namespace
}  // namespace frame
