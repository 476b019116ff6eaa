/*
 * Wraps a PosixFileSystem so that tests can make one chosen call fail. Every counted operation
 * calls Count, which bumps that operation's counter and reports whether this is the call set up by
 * FailOn; if so, ThrowFileFailure raises the same RunFailure a real fault would. Files opened for
 * reading or writing are wrapped too and keep counting through their owner, so their Read, Write
 * and Close calls share the owner's counters. Exists and IsVisibleFile are passed straight on and
 * never counted.
 */
#include "faulty_file_system.h"

#include "run_failure.h"

namespace frame::testing {
namespace {

// Writes through the real file, failing the chosen write or close.
class FaultyOutputFile final : public OutputFile {
 public:
  FaultyOutputFile(FaultyFileSystem& owner, std::unique_ptr<OutputFile> real,
                   std::filesystem::path path)
      : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}
  void Write(std::string_view bytes) override {
    if (owner_.Count(FileCall::kWrite)) {
      // The failure is thrown before the real write, so none of these bytes reach the file.
      ThrowFileFailure(FileOperation::kWrite, path_, owner_.ErrorFor(FileCall::kWrite));
    }
    real_->Write(bytes);
  }
  void Close() override {
    if (owner_.Count(FileCall::kClose)) {
      // A failed close is reported as a write failure, with the errno given for kClose.
      ThrowFileFailure(FileOperation::kWrite, path_, owner_.ErrorFor(FileCall::kClose));
    }
    real_->Close();
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<OutputFile> real_;
  std::filesystem::path path_;
};

// Reads through the real file, failing the chosen read and handing out at most the limit.
class FaultyInputFile final : public InputFile {
 public:
  FaultyInputFile(FaultyFileSystem& owner, std::unique_ptr<InputFile> real,
                  std::filesystem::path path, std::size_t limit)
      : owner_(owner), real_(std::move(real)), path_(std::move(path)), limit_(limit) {}
  std::size_t Read(char* into, std::size_t room) override {
    if (owner_.Count(FileCall::kRead)) {
      ThrowFileFailure(FileOperation::kRead, path_, owner_.ErrorFor(FileCall::kRead));
    }
    // The limit applies only when it is nonzero and smaller than the room offered: a limit of 4
    // with room for 100 reads at most 4 bytes.
    return real_->Read(into, limit_ != 0 && limit_ < room ? limit_ : room);
  }
  std::size_t SizeHint() const override { return real_->SizeHint(); }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<InputFile> real_;
  std::filesystem::path path_;
  std::size_t limit_;
};

}  // namespace

void FaultyFileSystem::FailOn(FileCall call, int nth, int error_number) {
  // Only one failure per kind of call: a second FailOn for the same call replaces the first.
  failures_[call] = {nth, error_number};
}

int FaultyFileSystem::Calls(FileCall call) const {
  const auto found = calls_.find(call);
  return found == calls_.end() ? 0 : found->second;
}

bool FaultyFileSystem::Count(FileCall call) {
  // Counting starts at 1, and each call is counted whether it fails or not, so Calls includes the
  // failed one.
  const int number = ++calls_[call];
  const auto found = failures_.find(call);
  // Fails only on the exact call number; every later call of that kind goes through again.
  return found != failures_.end() && found->second.first == number;
}

int FaultyFileSystem::ErrorFor(FileCall call) const {
  // Called only after Count returned true, so the entry is always present.
  return failures_.at(call).second;
}

bool FaultyFileSystem::IsVisibleFile(const std::filesystem::path& file) {
  return real_.IsVisibleFile(file);
}

bool FaultyFileSystem::Exists(const std::filesystem::path& file) {
  return real_.Exists(file);
}

std::string FaultyFileSystem::ReadAll(const std::filesystem::path& file) {
  if (Count(FileCall::kRead)) {
    ThrowFileFailure(FileOperation::kRead, file, ErrorFor(FileCall::kRead));
  }
  return real_.ReadAll(file);
}

std::unique_ptr<InputFile> FaultyFileSystem::OpenForReading(const std::filesystem::path& file) {
  // Opening shares the kRead counter with ReadAll and with every Read of the opened file, so nth
  // counts across all of them.
  if (Count(FileCall::kRead)) {
    ThrowFileFailure(FileOperation::kRead, file, ErrorFor(FileCall::kRead));
  }
  return std::make_unique<FaultyInputFile>(*this, real_.OpenForReading(file), file, readLimit_);
}

std::unique_ptr<OutputFile> FaultyFileSystem::Create(const std::filesystem::path& file) {
  if (Count(FileCall::kCreate)) {
    ThrowFileFailure(FileOperation::kCreate, file, ErrorFor(FileCall::kCreate));
  }
  return std::make_unique<FaultyOutputFile>(*this, real_.Create(file), file);
}

std::unique_ptr<OutputFile> FaultyFileSystem::CreateNew(const std::filesystem::path& file) {
  // Shares the kCreate counter with Create. A null result from the real CreateNew is passed on
  // unwrapped, and the call still counts.
  if (Count(FileCall::kCreate)) {
    ThrowFileFailure(FileOperation::kCreate, file, ErrorFor(FileCall::kCreate));
  }
  std::unique_ptr<OutputFile> real = real_.CreateNew(file);
  if (!real) return nullptr;
  return std::make_unique<FaultyOutputFile>(*this, std::move(real), file);
}

void FaultyFileSystem::CopyReplacing(const std::filesystem::path& source,
                                     const std::filesystem::path& target) {
  if (Count(FileCall::kCopy)) {
    // The RunFailure names both source and target, as a failed real copy would.
    ThrowFileFailure(FileOperation::kCopy, source, ErrorFor(FileCall::kCopy), target);
  }
  real_.CopyReplacing(source, target);
}

void FaultyFileSystem::RenameNoReplace(const std::filesystem::path& source,
                                       const std::filesystem::path& target) {
  if (Count(FileCall::kRename)) {
    ThrowFileFailure(FileOperation::kRename, source, ErrorFor(FileCall::kRename), target);
  }
  real_.RenameNoReplace(source, target);
}

void FaultyFileSystem::Remove(const std::filesystem::path& file) {
  if (Count(FileCall::kRemove)) {
    ThrowFileFailure(FileOperation::kDelete, file, ErrorFor(FileCall::kRemove));
  }
  real_.Remove(file);
}

}  // namespace frame::testing
