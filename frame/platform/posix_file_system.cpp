#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "file_system.h"
#include "run_failure.h"

namespace frame {
namespace {

// Writes all bytes, riding over short writes and interruptions; false with errno on failure.
bool WriteFully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

class PosixOutputFile final : public BlockOutputFile {
 public:
  PosixOutputFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~PosixOutputFile() override {
    if (fd_ < 0) return;
    const std::string_view held = HeldBack();
    (void)WriteFully(fd_, held.data(), held.size());
    ::close(fd_);
  }
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;

 private:
  void WriteToFile(std::string_view bytes) override {
    if (!WriteFully(fd_, bytes.data(), bytes.size())) {
      ThrowFileFailure(FileOperation::kWrite, path_, errno);
    }
  }
  void CloseFile() override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowFileFailure(FileOperation::kWrite, path_, errno);
  }

  int fd_;
  std::filesystem::path path_;
};

// Reads a file from the disk as it is asked for; the descriptor is closed with the object.
class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(int fd, std::filesystem::path path, std::size_t sizeHint)
      : fd_(fd), path_(std::move(path)), sizeHint_(sizeHint) {}
  ~PosixInputFile() override { ::close(fd_); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  std::size_t Read(char* into, std::size_t room) override {
    for (;;) {
      const ssize_t got = ::read(fd_, into, room);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) ThrowFileFailure(FileOperation::kRead, path_, errno);
    }
  }
  std::size_t SizeHint() const override { return sizeHint_; }

 private:
  int fd_;
  std::filesystem::path path_;
  std::size_t sizeHint_;
};

// Closes a descriptor when the scope ends (errors at that point no longer matter).
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens a file for reading and tells what it is in `info`; the caller closes the descriptor. A
// directory under the name fails as a read of it, as does anything the system refuses.
int OpenToRead(const std::filesystem::path& file, struct stat& info) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileFailure(FileOperation::kRead, file, errno);
  FdGuard guard{fd};
  if (::fstat(fd, &info) != 0) ThrowFileFailure(FileOperation::kRead, file, errno);
  if (S_ISDIR(info.st_mode)) ThrowFileFailure(FileOperation::kRead, file, EISDIR);
  guard.fd = -1;
  return fd;
}

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++);
  return target.parent_path() / name;
}

}  // namespace

bool PosixFileSystem::IsVisibleFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (name.empty() || name.front() == '.') return false;
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::Exists(const std::filesystem::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

std::string PosixFileSystem::ReadAll(const std::filesystem::path& file) {
  // No export comes this way (they are read through OpenForReading), so the file is read as
  // it comes, through the same file and with the same failures.
  const std::unique_ptr<InputFile> input = OpenForReading(file);
  std::string content;
  content.reserve(input->SizeHint());
  char chunk[1 << 16];
  while (const std::size_t got = input->Read(chunk, sizeof chunk)) content.append(chunk, got);
  return content;
}

std::unique_ptr<InputFile> PosixFileSystem::OpenForReading(const std::filesystem::path& file) {
  struct stat info {};
  FdGuard guard{OpenToRead(file, info)};
  const std::size_t sizeHint =
      S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  auto input = std::make_unique<PosixInputFile>(guard.fd, file, sizeHint);
  guard.fd = -1;
  return input;
}

std::unique_ptr<OutputFile> PosixFileSystem::Create(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowFileFailure(FileOperation::kCreate, file, errno);
  return std::make_unique<PosixOutputFile>(fd, file);
}

std::unique_ptr<OutputFile> PosixFileSystem::CreateNew(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error_number = errno;
    struct stat info {};
    if (error_number == EEXIST && ::lstat(file.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) ThrowFileFailure(FileOperation::kCreate, file, EISDIR);
      return nullptr;
    }
    ThrowFileFailure(FileOperation::kCreate, file, error_number);
  }
  return std::make_unique<PosixOutputFile>(fd, file);
}

void PosixFileSystem::CopyReplacing(const std::filesystem::path& source,
                                    const std::filesystem::path& target) {
  const auto fail = [&](int error_number) {
    ThrowFileFailure(FileOperation::kCopy, source, error_number, target);
  };
  // The atomic replacement renames over the final document, which the file's own protection
  // does not stop: a final document the operator made read-only is refused here, as a copy
  // over it would be, whoever runs the program.
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ((existing.st_mode & 0222) == 0 ||
       (::access(target.c_str(), W_OK) != 0 && errno == EACCES))) {
    fail(EACCES);
  }
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail(errno);
  FdGuard in_guard{in};

  const std::filesystem::path temporary = TemporaryNameBeside(target);
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) fail(errno);
  FdGuard out_guard{out};
  const auto fail_and_clean = [&](int error_number) {
    ::close(out_guard.fd);
    out_guard.fd = -1;
    ::unlink(temporary.c_str());
    fail(error_number);
  };

  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail_and_clean(errno);
    }
    if (got == 0) break;
    if (!WriteFully(out, chunk, static_cast<std::size_t>(got))) fail_and_clean(errno);
  }
  if (::fsync(out) != 0 && errno != EINVAL && errno != EROFS) fail_and_clean(errno);
  out_guard.fd = -1;
  if (::close(out) != 0) {
    const int error_number = errno;
    ::unlink(temporary.c_str());
    fail(error_number);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error_number = errno;
    ::unlink(temporary.c_str());
    fail(error_number);
  }
}

void PosixFileSystem::RenameNoReplace(const std::filesystem::path& source,
                                      const std::filesystem::path& target) {
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    ThrowFileFailure(FileOperation::kRename, source, errno, target);
  }
  // A file system without an atomic no-replace rename: a hard link cannot replace either.
  if (::link(source.c_str(), target.c_str()) == 0) {
    if (::unlink(source.c_str()) != 0) {
      const int error_number = errno;
      ::unlink(target.c_str());
      ThrowFileFailure(FileOperation::kRename, source, error_number, target);
    }
    return;
  }
  if (errno != EPERM && errno != ENOTSUP) {
    ThrowFileFailure(FileOperation::kRename, source, errno, target);
  }
  if (Exists(target)) ThrowFileFailure(FileOperation::kRename, source, EEXIST, target);
  if (::rename(source.c_str(), target.c_str()) != 0) {
    ThrowFileFailure(FileOperation::kRename, source, errno, target);
  }
}

std::unique_ptr<FileSystem> MakeSystemFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

void PosixFileSystem::Remove(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0) ThrowFileFailure(FileOperation::kDelete, file, errno);
}

}  // namespace frame
