// Checks the Windows file system against the rules the runs rely on: names beyond ASCII, what
// counts as a visible file, the export read in pieces, the atomic final copy that leaves nothing
// behind, the rename that never replaces, and failures reported with their Italian reason.
// GoogleTest cases of the Windows build, run under Wine by ctest and by scripts/windows-check.py.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "file_system.h"
#include "run_failure.h"

namespace {

namespace fs = std::filesystem;
using frame::FailureKind;
using frame::FileSystem;
using frame::RunFailure;

void WriteFile(FileSystem& files, const fs::path& file, std::string_view bytes) {
  auto out = files.Create(file);
  out->Write(bytes);
  out->Close();
}

// Runs an operation that must fail; gives the failure, or nothing when it did not fail.
std::optional<RunFailure> FailureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RunFailure& failure) {
    return failure;
  }
  return std::nullopt;
}

void CheckFailure(const std::optional<RunFailure>& failure, FailureKind kind,
                  std::string_view reason, const std::string& what) {
  ASSERT_TRUE(failure.has_value()) << what << ": fails";
  EXPECT_EQ(failure->kind(), kind) << what << ": kind of failure";
  EXPECT_NE(failure->text().find(reason), std::string::npos)
      << what << ": reason in '" << failure->text() << "'";
}

std::set<std::wstring> NamesIn(const fs::path& directory) {
  std::set<std::wstring> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().native());
  }
  return names;
}

// Removes a folder and all it holds, through the extended form of the names, which also reaches
// the folders past the classic length limit.
void RemoveScratchDirectory(const std::wstring& directory) {
  const std::wstring extended =
      directory.rfind(L"\\\\?\\", 0) == 0 ? directory : L"\\\\?\\" + directory;
  WIN32_FIND_DATAW entry;
  const HANDLE search = ::FindFirstFileW((extended + L"\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = extended + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveScratchDirectory(path);
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(extended.c_str());
}

// A folder with letters beyond ASCII, as an Italian program directory may have.
fs::path MakeScratchDirectory() {
  wchar_t temporary[MAX_PATH + 1];
  ::GetTempPathW(MAX_PATH + 1, temporary);
  static int made = 0;
  fs::path directory =
      fs::path(temporary) / (L"prova-perch\u00E9-" + std::to_wstring(::GetCurrentProcessId()) +
                             L"-" + std::to_wstring(++made));
  RemoveScratchDirectory(directory.native());  // left by an earlier check that was cut short
  fs::create_directories(directory);
  return directory;
}

// Each case works in a fresh folder of its own with the system's file system, and the folder
// goes when the case ends.
class Win32FileSystem : public ::testing::Test {
 protected:
  ~Win32FileSystem() override { RemoveScratchDirectory(dir.native()); }

  const std::unique_ptr<FileSystem> system_ = frame::MakeSystemFileSystem();
  FileSystem& files = *system_;
  const fs::path dir = MakeScratchDirectory();
};

TEST_F(Win32FileSystem, NamesAndVisibility) {
  const fs::path accented = dir / L"Alunni-\u00E0\u00E8\u00F9.txt";
  const std::string bytes = "L\xD2 \xC8\r\nsecond line\r\n";
  WriteFile(files, accented, bytes);
  EXPECT_TRUE(files.ReadAll(accented) == bytes) << "a name beyond ASCII keeps its bytes";
  EXPECT_TRUE(NamesIn(dir).count(L"Alunni-\u00E0\u00E8\u00F9.txt") == 1) << "the name on disk";

  EXPECT_TRUE(files.IsVisibleFile(accented)) << "a plain file is visible";
  EXPECT_TRUE(!files.IsVisibleFile(dir / "missing.tab")) << "a missing file is not visible";
  fs::create_directory(dir / "export2.tab");
  EXPECT_TRUE(!files.IsVisibleFile(dir / "export2.tab")) << "a folder is not a visible file";
  EXPECT_TRUE(files.Exists(dir / "export2.tab")) << "a folder exists";
  for (const DWORD attribute : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
    const fs::path file = dir / ("flagged-" + std::to_string(attribute) + ".tab");
    WriteFile(files, file, "x");
    ::SetFileAttributesW(file.c_str(), attribute);
    EXPECT_TRUE(!files.IsVisibleFile(file)) << "a hidden or system file is not visible";
    EXPECT_TRUE(files.Exists(file)) << "a hidden or system file exists";
  }
  CheckFailure(FailureOf([&] { files.ReadAll(dir / "export2.tab"); }), FailureKind::kFileRead,
               "esiste una cartella con questo nome", "reading a folder");
  CheckFailure(FailureOf([&] { files.Create(dir / "no-folder" / "x.txt"); }),
               FailureKind::kFileCreate, "file o cartella inesistente",
               "creating in a missing folder");
}

// The export read a piece at a time: every byte in order, also while the school's software
// holds the file open; a missing file or a folder fails at the opening with the reason ReadAll
// gives.
TEST_F(Win32FileSystem, ReadingInPieces) {
  const fs::path file = dir / L"istat-\u00E8.tab";
  std::string bytes;
  for (int line = 0; line < 5000; ++line) bytes += "riga " + std::to_string(line) + "\tL\xD2\r\n";
  WriteFile(files, file, bytes);
  const HANDLE holder =
      ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_TRUE(holder != INVALID_HANDLE_VALUE) << "the export is held open for writing";
  std::string read;
  {
    const std::unique_ptr<frame::InputFile> input = files.OpenForReading(file);
    char piece[1000];
    for (std::size_t got; (got = input->Read(piece, sizeof piece)) != 0;) read.append(piece, got);
  }
  ::CloseHandle(holder);
  EXPECT_TRUE(read == bytes) << "a file read in pieces keeps its bytes";

  CheckFailure(FailureOf([&] { files.OpenForReading(dir / "missing.tab"); }),
               FailureKind::kFileRead, "file o cartella inesistente",
               "opening a missing file for reading");
  fs::create_directory(dir / "folder.tab");
  CheckFailure(FailureOf([&] { files.OpenForReading(dir / "folder.tab"); }), FailureKind::kFileRead,
               "esiste una cartella con questo nome", "opening a folder for reading");
}

TEST_F(Win32FileSystem, Copy) {
  const fs::path work = dir / "copy";
  fs::create_directory(work);
  const fs::path source = work / "ARSIS-2011-03-09-08-05-07.txt";
  const fs::path target = work / "ARSIS_2011_X.TXT";
  WriteFile(files, source, "new\r\n");
  WriteFile(files, target, "earlier run\r\n");
  files.CopyReplacing(source, target);
  EXPECT_TRUE(files.ReadAll(target) == "new\r\n") << "the copy replaces an earlier final document";
  const std::set<std::wstring> both = {source.filename().native(), target.filename().native()};
  EXPECT_TRUE(NamesIn(work) == both) << "a copy leaves no temporary file";

  // A final document another program holds open: the copy fails, the earlier one stays whole.
  WriteFile(files, source, "newer\r\n");
  const HANDLE holder = ::CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_TRUE(holder != INVALID_HANDLE_VALUE) << "the final document is held open";
  const auto heldOpen = FailureOf([&] { files.CopyReplacing(source, target); });
  ::CloseHandle(holder);
  CheckFailure(heldOpen, FailureKind::kFileCopy, "accesso negato",
               "copying over a document in use");
  EXPECT_TRUE(files.ReadAll(target) == "new\r\n")
      << "a failed copy leaves the final document whole";
  CheckFailure(FailureOf([&] { files.CopyReplacing(work / "gone.txt", target); }),
               FailureKind::kFileCopy, "file o cartella inesistente", "copying a missing file");
  EXPECT_TRUE(NamesIn(work).size() == 2) << "a failed copy leaves no temporary file";
}

TEST_F(Win32FileSystem, RenameAndRemove) {
  const fs::path work = dir / "rename";
  fs::create_directory(work);
  const fs::path working = work / "VALUTAZIONI-2011-03-09-08-05-07.txt";
  const fs::path archive = work / "VALUTAZIONI-X-2011-03-09-08-05-07.TXT";
  WriteFile(files, working, "document\r\n");
  WriteFile(files, archive, "older archive\r\n");
  CheckFailure(FailureOf([&] { files.RenameNoReplace(working, archive); }),
               FailureKind::kTargetExists, "esiste gi\xE0 un file con questo nome",
               "renaming onto an existing file");
  EXPECT_TRUE(files.ReadAll(archive) == "older archive\r\n") << "a refused rename replaces nothing";
  EXPECT_TRUE(files.ReadAll(working) == "document\r\n") << "a refused rename keeps the source";

  files.Remove(archive);
  files.RenameNoReplace(working, archive);
  EXPECT_TRUE(!files.Exists(working) && files.ReadAll(archive) == "document\r\n")
      << "the rename moves the document";
  files.Remove(archive);
  EXPECT_TRUE(!files.Exists(archive)) << "a removed file is gone";
  CheckFailure(FailureOf([&] { files.Remove(archive); }), FailureKind::kFileDelete,
               "file o cartella inesistente", "removing a missing file");
}

// A final document the operator made read-only, and folders under the names a run writes: the
// run is refused with the reason Linux gives, and nothing is replaced or left behind.
TEST_F(Win32FileSystem, ProtectedAndTakenNames) {
  const fs::path work = dir / "taken";
  fs::create_directory(work);
  const fs::path source = work / "Diplomati-2011-03-09-08-05-07.txt";
  const fs::path target = work / "Diplomati.txt";
  WriteFile(files, source, "new\r\n");
  WriteFile(files, target, "sent last time\r\n");
  ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
  CheckFailure(FailureOf([&] { files.CopyReplacing(source, target); }), FailureKind::kFileCopy,
               "accesso negato", "copying over a read-only final document");
  EXPECT_TRUE(files.ReadAll(target) == "sent last time\r\n")
      << "a read-only final document stays whole";
  EXPECT_TRUE((::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY) != 0)
      << "a read-only final document keeps its flag";
  ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  files.Remove(target);

  fs::create_directory(target);
  CheckFailure(FailureOf([&] { files.CopyReplacing(source, target); }), FailureKind::kFileCopy,
               "esiste una cartella con questo nome", "copying onto a folder's name");
  CheckFailure(FailureOf([&] { files.Create(target); }), FailureKind::kFileCreate,
               "esiste una cartella con questo nome", "creating a document on a folder's name");
  CheckFailure(FailureOf([&] { files.RenameNoReplace(source, target); }),
               FailureKind::kTargetExists, "esiste gi\xE0 un file con questo nome",
               "renaming onto a folder's name");
  EXPECT_TRUE(fs::is_directory(target) && files.ReadAll(source) == "new\r\n")
      << "a refused copy or rename onto a folder changes nothing";
  EXPECT_TRUE(NamesIn(work).size() == 2) << "a refused copy leaves no temporary file";
}

// A program directory deep enough that its full names pass the classic 260-character limit.
TEST_F(Win32FileSystem, LongNames) {
  fs::path deep = dir;
  for (int level = 0; level < 6; ++level) deep /= std::wstring(40, L'a' + level);
  std::error_code error;
  fs::create_directories(L"\\\\?\\" + deep.native(), error);
  EXPECT_TRUE(!error) << "the deep folder is made";
  const fs::path working = deep / "Diplomati-2011-03-09-08-05-07.txt";
  const fs::path finalName = deep / "Diplomati.txt";
  EXPECT_TRUE(working.native().size() > MAX_PATH) << "the names pass the classic limit";
  WriteFile(files, working, "line\r\n");
  files.CopyReplacing(working, finalName);
  EXPECT_TRUE(files.IsVisibleFile(finalName) && files.ReadAll(finalName) == "line\r\n")
      << "a long name is written, copied and read";
  files.RenameNoReplace(working, deep / "archive.txt");
  EXPECT_TRUE(files.Exists(deep / "archive.txt")) << "a long name is renamed";
}

}  // namespace
