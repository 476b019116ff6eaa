// The machine's own file system on Windows. Names go to the wide-character calls as they are,
// so a program directory or a school code with letters beyond ASCII reaches the disk intact.
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

#include "file_system.h"
#include "run_failure.h"
#include "win32_errors.h"

namespace frame {
namespace {

constexpr DWORD kLargestTransfer = 1U << 30;

[[noreturn]] void FailWithLastError(FileOperation operation, const std::filesystem::path& file,
                                    const std::filesystem::path& target = {}) {
  ThrowFileFailure(operation, file, win32::ErrnoFromWindowsError(::GetLastError()), target);
}

// The name handed to the system. A full name longer than the classic limit of 260 characters
// is given in the extended form, which the wide-character calls accept up to 32,767.
std::wstring SystemName(const std::filesystem::path& file) {
  std::wstring name = file.native();
  constexpr std::size_t kClassicLimit = MAX_PATH - 12;  // room for a short temporary name
  if (name.size() < kClassicLimit || name.rfind(L"\\\\?\\", 0) == 0) return name;
  for (wchar_t& c : name) {
    if (c == L'/') c = L'\\';
  }
  if (name.size() >= 3 && name[1] == L':' && name[2] == L'\\') return L"\\\\?\\" + name;
  if (name.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + name.substr(2);
  return name;
}

// Writes all bytes; false with the system's error on failure.
bool WriteFully(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = size > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(handle, data, chunk, &written, nullptr)) return false;
    data += written;
    size -= written;
  }
  return true;
}

// Closes a handle when the scope ends (errors at that point no longer matter).
struct HandleGuard {
  HANDLE handle;
  ~HandleGuard() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

class Win32OutputFile final : public BlockOutputFile {
 public:
  Win32OutputFile(HANDLE handle, std::filesystem::path path)
      : handle_(handle), path_(std::move(path)) {}
  ~Win32OutputFile() override {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    const std::string_view held = HeldBack();
    (void)WriteFully(handle_, held.data(), held.size());
    ::CloseHandle(handle_);
  }
  Win32OutputFile(const Win32OutputFile&) = delete;
  Win32OutputFile& operator=(const Win32OutputFile&) = delete;

 private:
  void WriteToFile(std::string_view bytes) override {
    if (!WriteFully(handle_, bytes.data(), bytes.size())) {
      FailWithLastError(FileOperation::kWrite, path_);
    }
  }
  void CloseFile() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) FailWithLastError(FileOperation::kWrite, path_);
  }

  HANDLE handle_;
  std::filesystem::path path_;
};

// Reads a file from the disk as it is asked for; the handle is closed with the object.
class Win32InputFile final : public InputFile {
 public:
  Win32InputFile(HANDLE handle, std::filesystem::path path)
      : handle_(handle), path_(std::move(path)) {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(handle_, &size) && size.QuadPart > 0 &&
        static_cast<unsigned long long>(size.QuadPart) <= SIZE_MAX) {
      sizeHint_ = static_cast<std::size_t>(size.QuadPart);
    }
  }
  ~Win32InputFile() override { ::CloseHandle(handle_); }
  Win32InputFile(const Win32InputFile&) = delete;
  Win32InputFile& operator=(const Win32InputFile&) = delete;

  std::size_t Read(char* into, std::size_t room) override {
    const DWORD asked = room > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(room);
    DWORD got = 0;
    if (!::ReadFile(handle_, into, asked, &got, nullptr)) {
      FailWithLastError(FileOperation::kRead, path_);
    }
    return got;
  }
  std::size_t SizeHint() const override { return sizeHint_; }

 private:
  HANDLE handle_;
  std::filesystem::path path_;
  std::size_t sizeHint_ = 0;
};

// Opens a file for reading. The school's software may still hold its export open; reading
// beside it is harmless. A folder under the name is named as such, as on Linux.
HANDLE OpenExisting(const std::filesystem::path& file) {
  const std::wstring name = SystemName(file);
  const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      ThrowFileFailure(FileOperation::kRead, file, EISDIR);
    }
    ThrowFileFailure(FileOperation::kRead, file, win32::ErrnoFromWindowsError(error));
  }
  return handle;
}

// What stands under a name: nothing, a folder, a read-only file or another file.
enum class Occupant { kNothing, kFolder, kReadOnlyFile, kFile };

Occupant OccupantOf(const std::wstring& systemName) {
  const DWORD attributes = ::GetFileAttributesW(systemName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Occupant::kNothing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Occupant::kFolder;
  if (attributes & FILE_ATTRIBUTE_READONLY) return Occupant::kReadOnlyFile;
  return Occupant::kFile;
}

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::wstring name = L"." + target.filename().native() + L".tmp-" +
                      std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
  return target.parent_path() / name;
}

// Opens a file for writing: CREATE_ALWAYS empties a file already there, CREATE_NEW leaves it
// alone and gives nothing. Windows refuses a folder under the name as "access denied"; the
// operator is told what is in the way, as on Linux.
std::unique_ptr<OutputFile> OpenForWriting(const std::filesystem::path& file, DWORD disposition) {
  const std::wstring name = SystemName(file);
  const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (OccupantOf(name) == Occupant::kFolder) {
      ThrowFileFailure(FileOperation::kCreate, file, EISDIR);
    }
    if (disposition == CREATE_NEW &&
        (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)) {
      return nullptr;
    }
    ThrowFileFailure(FileOperation::kCreate, file, win32::ErrnoFromWindowsError(error));
  }
  return std::make_unique<Win32OutputFile>(handle, file);
}

class Win32FileSystem final : public FileSystem {
 public:
  bool IsVisibleFile(const std::filesystem::path& file) override {
    const DWORD attributes = ::GetFileAttributesW(SystemName(file).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    constexpr DWORD kNotAFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (attributes & kNotAFile) == 0;
  }

  bool Exists(const std::filesystem::path& file) override {
    return ::GetFileAttributesW(SystemName(file).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string ReadAll(const std::filesystem::path& file) override {
    HandleGuard in{OpenExisting(file)};
    std::string content;
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(in.handle, &size) && size.QuadPart > 0) {
      content.reserve(static_cast<std::size_t>(size.QuadPart));
    }
    char chunk[1 << 16];
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(in.handle, chunk, sizeof chunk, &got, nullptr)) {
        FailWithLastError(FileOperation::kRead, file);
      }
      if (got == 0) break;
      content.append(chunk, got);
    }
    return content;
  }

  std::unique_ptr<InputFile> OpenForReading(const std::filesystem::path& file) override {
    HandleGuard in{OpenExisting(file)};
    auto input = std::make_unique<Win32InputFile>(in.handle, file);
    in.handle = INVALID_HANDLE_VALUE;
    return input;
  }

  std::unique_ptr<OutputFile> Create(const std::filesystem::path& file) override {
    return OpenForWriting(file, CREATE_ALWAYS);
  }

  std::unique_ptr<OutputFile> CreateNew(const std::filesystem::path& file) override {
    return OpenForWriting(file, CREATE_NEW);
  }

  void CopyReplacing(const std::filesystem::path& source,
                     const std::filesystem::path& target) override {
    const auto fail = [&](DWORD error) {
      ThrowFileFailure(FileOperation::kCopy, source, win32::ErrnoFromWindowsError(error), target);
    };
    // The rename that replaces the final document ignores its read-only flag, so a document
    // the operator protected is refused here, as a copy over it would be; a folder under the
    // final name is named as such (the rename would only say "access denied").
    switch (OccupantOf(SystemName(target))) {
      case Occupant::kFolder:
        ThrowFileFailure(FileOperation::kCopy, source, EISDIR, target);
      case Occupant::kReadOnlyFile:
        ThrowFileFailure(FileOperation::kCopy, source, EACCES, target);
      case Occupant::kNothing:
      case Occupant::kFile:
        break;
    }
    HandleGuard in{::CreateFileW(SystemName(source).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (in.handle == INVALID_HANDLE_VALUE) fail(::GetLastError());

    // The bytes go to a new file beside the target and only a complete copy takes its name,
    // so the final document of an earlier run stays whole when this copy fails.
    const std::wstring temporary = SystemName(TemporaryNameBeside(target));
    HandleGuard out{::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (out.handle == INVALID_HANDLE_VALUE) fail(::GetLastError());
    const auto fail_and_clean = [&](DWORD error) {
      if (out.handle != INVALID_HANDLE_VALUE) ::CloseHandle(out.handle);
      out.handle = INVALID_HANDLE_VALUE;
      ::DeleteFileW(temporary.c_str());
      fail(error);
    };

    char chunk[1 << 16];
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(in.handle, chunk, sizeof chunk, &got, nullptr)) {
        fail_and_clean(::GetLastError());
      }
      if (got == 0) break;
      if (!WriteFully(out.handle, chunk, got)) fail_and_clean(::GetLastError());
    }
    if (!::FlushFileBuffers(out.handle)) fail_and_clean(::GetLastError());
    const HANDLE written = out.handle;
    out.handle = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(written)) fail_and_clean(::GetLastError());
    if (!::MoveFileExW(temporary.c_str(), SystemName(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      fail_and_clean(::GetLastError());
    }
  }

  void RenameNoReplace(const std::filesystem::path& source,
                       const std::filesystem::path& target) override {
    // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target itself, so
    // nothing can slip in between a check and the rename.
    if (!::MoveFileExW(SystemName(source).c_str(), SystemName(target).c_str(),
                       MOVEFILE_WRITE_THROUGH)) {
      FailWithLastError(FileOperation::kRename, source, target);
    }
  }

  void Remove(const std::filesystem::path& file) override {
    if (!::DeleteFileW(SystemName(file).c_str())) {
      FailWithLastError(FileOperation::kDelete, file);
    }
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeSystemFileSystem() {
  return std::make_unique<Win32FileSystem>();
}

}  // namespace frame
