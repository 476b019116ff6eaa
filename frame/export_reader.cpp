#include "export_reader.h"

#include <algorithm>
#include <cstring>

#include "run_failure.h"
#include "text_1252.h"

namespace frame {

ExportLines::ExportLines(std::string content)
    : content_(std::make_unique<const std::string>(std::move(content))) {
  const char* const begin = content_->data();
  const std::size_t size = content_->size();
  std::size_t start = 0;
  while (start < size) {
    const void* found = std::memchr(begin + start, '\r', size - start);
    const std::size_t end =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) : size;
    lines_.emplace_back(begin + start, end - start);
    start = end + 1;
    if (found && start < size && begin[start] == '\n') ++start;
  }
}

ExportLines ReadExportLines(FileSystem& files, const std::filesystem::path& exportPath) {
  return ExportLines(files.ReadAll(exportPath));
}

namespace {

[[noreturn]] void ThrowMissingField(std::size_t index, std::size_t count, std::size_t line) {
  std::string text = "Il campo " + std::to_string(index) + " manca";
  if (line != 0) text += " nella riga " + std::to_string(line);
  text += " del file di esportazione: la riga ha " + std::to_string(count) + " campi.";
  throw RunFailure(FailureKind::kMissingField, "campo " + std::to_string(index), text);
}

bool IsBreak(char c) {
  return c == '\r' || c == '\n' || c == '\v';
}

// One field of a line, normalised. The steps keep their order: the field is trimmed of blanks
// first (so a blank before a break at its end stays), breaks are then dropped, and a blank is
// dropped after a blank already kept, which collapses the runs of blanks as they stand once
// the breaks are gone. Upper-casing never makes or removes a blank or a break, so it can come
// last, over the shorter text.
void AppendNormalisedField(std::vector<std::string>& fields, std::string_view raw,
                           FieldProfile profile) {
  std::string& field = fields.emplace_back();
  const std::size_t first = raw.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  raw = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
  if (!profile.removeBreaks && !profile.collapseBlanks) {
    field.assign(raw);
  } else {
    field.resize(raw.size());
    char* const begin = field.data();
    char* out = begin;
    for (const char c : raw) {
      if (profile.removeBreaks && IsBreak(c)) continue;
      if (profile.collapseBlanks && c == ' ' && out != begin && out[-1] == ' ') continue;
      *out++ = c;
    }
    field.resize(static_cast<std::size_t>(out - begin));
  }
  UpperCase1252InPlace(field);
}

}  // namespace

const std::string& ExportRecord::Field(std::size_t index) const {
  if (index >= fields.size()) ThrowMissingField(index, fields.size(), lineNumber);
  return fields[index];
}

std::string& ExportRecord::Field(std::size_t index) {
  if (index >= fields.size()) ThrowMissingField(index, fields.size(), lineNumber);
  return fields[index];
}

std::string_view ExportRecord::FieldOrEmpty(std::size_t index) const {
  return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
}

ExportRecord SplitExportLine(std::string_view line, FieldProfile profile) {
  ExportRecord record;
  if (line.empty()) return record;
  record.fields.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
    AppendNormalisedField(record.fields, line.substr(start, end - start), profile);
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
