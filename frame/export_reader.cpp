#include "export_reader.h"

#include <algorithm>
#include <cstring>

#include "run_failure.h"
#include "text_1252.h"

namespace frame {

ExportLines::ExportLines(std::string content)
    : content_(std::make_unique<const std::string>(std::move(content))) {
  const std::string_view text = *content_;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\r', start), text.size());
    lines_.push_back(text.substr(start, end - start));
    starts_.push_back(start);
    start = end + 1;
    if (end < text.size() && start < text.size() && text[start] == '\n') ++start;
  }
}

std::size_t ExportLines::LineNumberOf(std::string_view line) const {
  const auto offset = static_cast<std::size_t>(line.data() - content_->data());
  return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                  starts_.begin());
}

ExportLines ReadExportLines(FileSystem& files, const std::filesystem::path& exportPath) {
  return ReadExportLines(*files.OpenForReading(exportPath));
}

ExportLines ReadExportLines(InputFile& file) {
  return ExportLines(ReadRest(file));
}

ExportLineReader::ExportLineReader(FileSystem& files, const std::filesystem::path& exportPath,
                                   std::size_t blockSize)
    : ExportLineReader(files.OpenForReading(exportPath), blockSize) {}

ExportLineReader::ExportLineReader(std::unique_ptr<InputFile> file, std::size_t blockSize)
    : file_(std::move(file)) {
  buffer_.resize(std::max<std::size_t>(blockSize, 1));
  Refill();
}

bool ExportLineReader::Refill() {
  if (atEnd_) return false;
  // The bytes of the last line with characters are about to move or be overwritten: it is
  // kept aside, once per block rather than once per line.
  if (haveLast_ && !lastCopied_) {
    lastCopy_.assign(buffer_.data() + lastBegin_, lastSize_);
    lastCopied_ = true;
  }
  const std::size_t kept = end_ - begin_;
  if (begin_ > 0) {
    if (kept > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    begin_ = 0;
    end_ = kept;
  }
  // A line longer than the buffer: the buffer grows until the line fits.
  if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
  const std::size_t got = file_->Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool ExportLineReader::Next(std::string_view& line) {
  if (begin_ == end_ && !Refill()) return false;
  if (afterCr_) {
    // The last line ended at the last byte of a block: an LF opening the next one is still
    // part of that line end.
    afterCr_ = false;
    if (buffer_[begin_] == '\n' && ++begin_ == end_ && !Refill()) return false;
  }
  for (;;) {
    const char* const data = buffer_.data();
    const void* found = std::memchr(data + begin_ + scanned_, '\r', end_ - begin_ - scanned_);
    std::size_t size = 0;
    if (found != nullptr) {
      size = static_cast<std::size_t>(static_cast<const char*>(found) - data) - begin_;
    } else {
      scanned_ = end_ - begin_;
      if (Refill()) continue;
      // The last line of a file that does not end in a line end.
      size = end_ - begin_;
    }
    line = std::string_view(buffer_.data() + begin_, size);
    ++lineNumber_;
    if (size > 0) {
      lastBegin_ = begin_;
      lastSize_ = size;
      haveLast_ = true;
      lastCopied_ = false;
    }
    scanned_ = 0;
    begin_ += size;
    if (found != nullptr) {
      ++begin_;
      if (begin_ == end_) {
        afterCr_ = true;
      } else if (buffer_[begin_] == '\n') {
        ++begin_;
      }
    }
    return true;
  }
}

std::optional<std::string_view> ExportLineReader::LastNonEmptyLine() const {
  if (!haveLast_) return std::nullopt;
  if (lastCopied_) return std::string_view(lastCopy_);
  return std::string_view(buffer_.data() + lastBegin_, lastSize_);
}

namespace {

bool IsBreak(char c) {
  return c == '\r' || c == '\n' || c == '\v';
}

// Appends one field to `text`, normalised in the order the rules give: trimmed of its blanks
// at both ends, then, by profile, its breaks dropped and a blank dropped after a blank already
// kept (which collapses the runs of blanks as they stand once the breaks are gone).
// Upper-casing never makes or removes a blank or a break, so it is done in the same pass.
void AppendNormalisedField(std::string& text, std::string_view field, FieldProfile profile) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  // Written in place after the text already there, then cut to what was kept.
  const std::size_t begin = text.size();
  text.resize(begin + field.size());
  std::size_t end = begin;
  for (const char c : field) {
    if (profile.removeBreaks && IsBreak(c)) continue;
    if (profile.collapseBlanks && c == ' ' && end > begin && text[end - 1] == ' ') continue;
    text[end++] = UpperCase1252(c);
  }
  text.resize(end);
}

}  // namespace

void ExportRecord::ThrowMissingField(std::size_t index) const {
  std::string text = "Il campo " + std::to_string(index) + " manca";
  if (lineNumber != 0) text += " nella riga " + std::to_string(lineNumber);
  text += " del file di esportazione: la riga ha " + std::to_string(spans_.size()) + " campi.";
  throw RunFailure(FailureKind::kMissingField, "campo " + std::to_string(index), text);
}

void ExportRecord::SetField(std::size_t index, std::string_view text) {
  if (index >= spans_.size()) ThrowMissingField(index);
  spans_[index] = {text_.size(), text.size()};
  text_.append(text);
}

ExportRecord SplitExportLine(std::string_view line, FieldProfile profile) {
  ExportRecord record;
  if (line.empty()) return record;
  // Normalising never lengthens a field.
  record.text_.reserve(line.size());
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    const std::size_t begin = record.text_.size();
    AppendNormalisedField(record.text_, line.substr(start, tab - start), profile);
    record.spans_.push_back({begin, record.text_.size() - begin});
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return record;
}

std::string FieldCountMessage(const ExportRecord& record) {
  return "Dati alunno non correttamente compilati." +
         std::to_string(static_cast<long long>(record.FieldCount()) - 1);
}

}  // namespace frame
