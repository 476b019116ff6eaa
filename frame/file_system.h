// The file operations of a run, behind one interface so that tests can make any of them fail
// at a chosen moment. The real ones are PosixFileSystem on Linux and Win32FileSystem on
// Windows, each made by MakeSystemFileSystem on its platform. Every operation reports a failure
// by throwing the RunFailure of ThrowFileFailure, naming the file and the reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace frame {

// A document open for writing. Close must be called to finish it; a file destroyed without
// Close is closed quietly (the run is already failing).
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
};

// A document of the machine's file system: the bytes are gathered into blocks, each handed to
// the system in one write, so a document of thousands of lines costs a few writes. The
// platform's file supplies the write and the close.
class BlockOutputFile : public OutputFile {
 public:
  static constexpr std::size_t kBlock = std::size_t{64} * 1024;

  void Write(std::string_view bytes) final;
  void Close() final;

 protected:
  // Writes every byte to the file, or fails the run.
  virtual void WriteToFile(std::string_view bytes) = 0;
  // Closes the file, or fails the run.
  virtual void CloseFile() = 0;
  // The bytes not yet written: a file abandoned by a failing run writes them as far as the
  // disk allows when it goes, so it keeps every line handed to it.
  std::string_view HeldBack() const { return held_; }

 private:
  void WriteHeldBack();

  std::string held_;
  bool closed_ = false;
};

// A file open for reading from its beginning to its end, a piece at a time. The file is closed
// when the object goes.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Puts the next bytes of the file at `into`, at most `room` (more than 0) of them, and says
  // how many: fewer than `room` is not the end, 0 is.
  virtual std::size_t Read(char* into, std::size_t room) = 0;
  // The size the file had when it was opened, 0 when not known: room to read it into. The file
  // may still grow or shrink while it is read.
  virtual std::size_t SizeHint() const { return 0; }
};

// A file already read whole, handed out a piece at a time.
std::unique_ptr<InputFile> InputFileOver(std::string content);

// Reads the rest of a file into one text; a read that fails fails the run.
std::string ReadRest(InputFile& file);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True for a regular file that is not hidden (a directory of that name does not count).
  virtual bool IsVisibleFile(const std::filesystem::path& file) = 0;
  // True when anything (file, directory, link) stands under that name.
  virtual bool Exists(const std::filesystem::path& file) = 0;
  // The whole content of a file.
  virtual std::string ReadAll(const std::filesystem::path& file) = 0;
  // The file, to be read a piece at a time; a file that cannot be opened for reading (missing,
  // a directory, not allowed) fails here as ReadAll fails. The default takes the whole file
  // through ReadAll and hands it out in pieces; the machine's file systems read it from the
  // disk as it is asked for.
  virtual std::unique_ptr<InputFile> OpenForReading(const std::filesystem::path& file);
  // Creates the file, or empties an existing one, for writing.
  virtual std::unique_ptr<OutputFile> Create(const std::filesystem::path& file) = 0;
  // Creates the file for writing only where nothing stands under its name: nothing (null) when
  // a file does, so that a document of another run is never emptied. A folder under the name
  // fails as Create fails. The default looks first; the machine's file systems ask the system
  // to create the file only if it is new, in one step.
  virtual std::unique_ptr<OutputFile> CreateNew(const std::filesystem::path& file);
  // Copies source to target, replacing target atomically: the bytes go to a temporary file
  // beside target first, which is then renamed over it. A failed copy leaves target as it
  // was and no temporary file behind.
  virtual void CopyReplacing(const std::filesystem::path& source,
                             const std::filesystem::path& target) = 0;
  // Renames a file; fails, replacing nothing, when target exists.
  virtual void RenameNoReplace(const std::filesystem::path& source,
                               const std::filesystem::path& target) = 0;
  // Deletes a file.
  virtual void Remove(const std::filesystem::path& file) = 0;
};

// The file system of the machine the program runs on.
std::unique_ptr<FileSystem> MakeSystemFileSystem();

#ifndef _WIN32
// The machine's own file system on Linux and other POSIX systems.
class PosixFileSystem final : public FileSystem {
 public:
  bool IsVisibleFile(const std::filesystem::path& file) override;
  bool Exists(const std::filesystem::path& file) override;
  std::string ReadAll(const std::filesystem::path& file) override;
  std::unique_ptr<InputFile> OpenForReading(const std::filesystem::path& file) override;
  std::unique_ptr<OutputFile> Create(const std::filesystem::path& file) override;
  std::unique_ptr<OutputFile> CreateNew(const std::filesystem::path& file) override;
  void CopyReplacing(const std::filesystem::path& source,
                     const std::filesystem::path& target) override;
  void RenameNoReplace(const std::filesystem::path& source,
                       const std::filesystem::path& target) override;
  void Remove(const std::filesystem::path& file) override;
};
#endif

}  // namespace frame
