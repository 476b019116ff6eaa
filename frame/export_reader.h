// Reading the export: the file into lines, a line into its normalised fields.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_system.h"

namespace frame {

// Which optional clean-up steps apply to every field of a program's records.
struct FieldProfile {
  bool removeBreaks = false;    // delete every CR, LF and vertical tab inside a field
  bool collapseBlanks = false;  // turn each run of blanks inside a field into one blank
};

// The whole export held once in memory and its lines in file order. A line is the text up to
// a CR; an LF right after that CR belongs to the line end, a lone LF stays in the line. The
// last line counts without a line end too; a file ending in a line end has no empty line after
// it. Lines are views into the one buffer, so the list is cheap to reorder; it moves but does
// not copy.
class ExportLines {
 public:
  explicit ExportLines(std::string content);
  ExportLines(ExportLines&&) noexcept = default;
  ExportLines& operator=(ExportLines&&) noexcept = default;
  ExportLines(const ExportLines&) = delete;
  ExportLines& operator=(const ExportLines&) = delete;

  std::vector<std::string_view>& lines() { return lines_; }
  const std::vector<std::string_view>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  // The place in the file (from 1) of one of the lines, wherever the list has put it since.
  std::size_t LineNumberOf(std::string_view line) const;

 private:
  // Held on the heap so that a move of the list leaves the views pointing at the same bytes.
  std::unique_ptr<const std::string> content_;
  std::vector<std::string_view> lines_;
  std::vector<std::size_t> starts_;  // where each line begins, in file order
};

// Reads the export named by exportPath, once, through the run's file system. A file that fails
// to open, or any read of it, fails the run before the lines are handed out.
ExportLines ReadExportLines(FileSystem& files, const std::filesystem::path& exportPath);
// The same from a file already open.
ExportLines ReadExportLines(InputFile& file);

// The export's lines in file order, read a block at a time into one buffer that is used again
// and again, for a program that handles its records in file order: however long the export,
// the run touches no more memory for it than a block (or its longest line). The lines are those
// of ExportLines, by the same rules.
class ExportLineReader {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;

  // Opens the export and reads its first block, so that an export that cannot be read at all
  // fails here, before the run has made anything.
  ExportLineReader(FileSystem& files, const std::filesystem::path& exportPath,
                   std::size_t blockSize = kBlockSize);
  explicit ExportLineReader(std::unique_ptr<InputFile> file, std::size_t blockSize = kBlockSize);

  // The next line into `line`, false at the end of the export. The line stays valid until the
  // next call.
  bool Next(std::string_view& line);
  // The position of the line last handed out, from 1.
  std::size_t LineNumber() const { return lineNumber_; }
  // The last line handed out that has any characters (the last that can carry a record), or
  // nothing when there was none. Valid until the next call of Next.
  std::optional<std::string_view> LastNonEmptyLine() const;

 private:
  // Reads more of the file behind the bytes not yet handed out, which move to the start of the
  // buffer (the buffer grows when they fill it). False, reading nothing, at the end of the file.
  bool Refill();

  std::unique_ptr<InputFile> file_;
  std::string buffer_;
  std::size_t begin_ = 0;    // the first byte not yet handed out
  std::size_t end_ = 0;      // the end of the bytes read
  std::size_t scanned_ = 0;  // bytes after begin_ known to hold no CR
  bool atEnd_ = false;       // the file has no more bytes
  bool afterCr_ = false;     // the last line ended at a CR, so an LF next belongs to its end
  std::size_t lineNumber_ = 0;
  // The last line with characters: where it lies in the buffer, or, once a refill would move
  // it, a copy of it.
  std::size_t lastBegin_ = 0;
  std::size_t lastSize_ = 0;
  bool haveLast_ = false;
  bool lastCopied_ = false;
  std::string lastCopy_;
};

// One export line split at TAB, every field normalised. Fields are numbered from 0; a line of
// k TABs has k + 1 fields, an empty line none. Reading a field the line does not have is a
// failure of the run (RunFailure naming the field and the line), never undefined behaviour.
class ExportRecord {
 public:
  std::size_t lineNumber = 0;  // position of the line in the list, from 1, for failure texts

  std::size_t FieldCount() const { return spans_.size(); }
  std::string_view Field(std::size_t index) const {
    if (index >= spans_.size()) ThrowMissingField(index);
    return View(spans_[index]);
  }
  // The field, or the empty text when the line is too short to hold it.
  std::string_view FieldOrEmpty(std::size_t index) const {
    return index < spans_.size() ? View(spans_[index]) : std::string_view();
  }
  // Gives a field a new text (a rule that fills in a missing value); the field must exist.
  void SetField(std::size_t index, std::string_view text);

 private:
  friend ExportRecord SplitExportLine(std::string_view line, FieldProfile profile);

  // Where a field's text lies in text_.
  struct Span {
    std::size_t begin = 0;
    std::size_t size = 0;
  };
  std::string_view View(Span span) const { return {text_.data() + span.begin, span.size}; }
  [[noreturn]] void ThrowMissingField(std::size_t index) const;

  // The normalised fields one after the other, then any text a field was given later.
  std::string text_;
  std::vector<Span> spans_;
};

// Splits a line at every TAB and normalises each field: upper case (1252 letters included),
// blanks trimmed at both ends, then, by profile, CR, LF and vertical tab deleted anywhere and
// runs of blanks collapsed. Trimming comes first: a blank before a deleted break at the end of
// a field stays.
ExportRecord SplitExportLine(std::string_view line, FieldProfile profile);

// The message of a record whose field count is not the program's: the fixed text followed
// directly by the number of its last field (the count minus one).
std::string FieldCountMessage(const ExportRecord& record);

}  // namespace frame
