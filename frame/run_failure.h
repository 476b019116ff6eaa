// The one failure that ends a run. Anything a run cannot go on from (a file operation that
// fails, a field that is not there, a name that cannot be made) is thrown as a RunFailure and
// caught in one place only, the converter session, which shows the error box and ends the
// program. No routine below the session catches it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace frame {

enum class FailureKind {
  kFileRead,      // the export cannot be opened or read
  kFileCreate,    // the working document cannot be created
  kFileWrite,     // writing or closing the working document failed
  kFileCopy,      // the copy to the final document failed
  kFileRename,    // the archive rename failed
  kFileDelete,    // a deletion failed
  kTargetExists,  // a rename would replace an existing file
  kMissingField,  // a field the program reads is not in the record
  kInvalidData,   // the export holds a value the document cannot be named or built from
  kUnexpected,    // any other failure
};

// text: the Italian sentence the operator reads, Windows-1252, naming the failure and its
// object (file, field, value). subject: that object alone, for the tests to check.
class RunFailure : public std::runtime_error {
 public:
  RunFailure(FailureKind kind, std::string subject, std::string text);

  FailureKind kind() const { return kind_; }
  const std::string& subject() const { return subject_; }
  const std::string& text() const { return text_; }

 private:
  FailureKind kind_;
  std::string subject_;
  std::string text_;
};

// The operation a file failure happened in; each has its Italian verb.
enum class FileOperation { kRead, kCreate, kWrite, kCopy, kRename, kDelete };

// A failed file operation with the system's reason (errno), for example
// "Impossibile copiare il file '/scuola/ARSIS-...txt' in '/scuola/ARSIS_2010_X.TXT': spazio su
// disco esaurito." target is empty for operations on one file.
[[noreturn]] void ThrowFileFailure(FileOperation operation, const std::filesystem::path& file,
                                   int error_number, const std::filesystem::path& target = {});

// The Italian reason for a system error number ("spazio su disco esaurito", "accesso negato").
std::string SystemReason(int error_number);

// A value from the export as it can stand between quotes in an error box: control characters
// shown as "?", and a value longer than shownChars cut there and followed by "...", since
// nobody reads a page of it in a box. The quotes are part of the result.
std::string QuotedForBox(std::string_view value, std::size_t shownChars = std::string_view::npos);

// A path as the operator reads it: the platform's own name, in Windows-1252.
std::string PathText(const std::filesystem::path& path);

}  // namespace frame
