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

// One field of a line, normalised into `field` (whose memory is reused). The steps keep their
// order: the field is trimmed of blanks first (so a blank before a break at its end stays),
// breaks are then dropped, and a blank is dropped after a blank already kept, which collapses
// the runs of blanks as they stand once the breaks are gone. Upper-casing never makes or
// removes a blank or a break, so all of it is one pass that writes the capitals straight into
// place; only blanks and control bytes take the slower test.
void NormaliseField(std::string& field, std::string_view raw, FieldProfile profile) {
  const char* first = raw.data();
  const char* last = first + raw.size();
  while (first != last && *first == ' ') ++first;
  while (last != first && last[-1] == ' ') --last;
  field.resize(static_cast<std::size_t>(last - first));
  char* const begin = field.data();
  char* out = begin;
  if (!profile.removeBreaks && !profile.collapseBlanks) {
    for (const char* in = first; in != last; ++in) *out++ = UpperCase1252(*in);
    return;
  }
  for (const char* in = first; in != last; ++in) {
    const char c = *in;
    if (static_cast<unsigned char>(c) <= ' ') {
      if (profile.removeBreaks && IsBreak(c)) continue;
      if (profile.collapseBlanks && c == ' ' && out != begin && out[-1] == ' ') continue;
    }
    *out++ = UpperCase1252(c);
  }
  field.resize(static_cast<std::size_t>(out - begin));
}

}  // namespace

void ExportRecord::ThrowMissingField(std::size_t index) const {
  frame::ThrowMissingField(index, fields.size(), lineNumber);
}

std::string_view ExportRecord::FieldOrEmpty(std::size_t index) const {
  return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
}

ExportRecord SplitExportLine(std::string_view line, FieldProfile profile) {
  ExportRecord record;
  SplitExportLineInto(line, profile, record);
  return record;
}

void SplitExportLineInto(std::string_view line, FieldProfile profile, ExportRecord& record) {
  std::vector<std::string>& fields = record.fields;
  std::size_t count = 0;
  if (!line.empty()) {
    const char* start = line.data();
    const char* const end = start + line.size();
    for (;;) {
      const void* tab = std::memchr(start, '\t', static_cast<std::size_t>(end - start));
      const char* const fieldEnd = tab != nullptr ? static_cast<const char*>(tab) : end;
      if (count == fields.size()) fields.emplace_back();
      NormaliseField(fields[count++], {start, static_cast<std::size_t>(fieldEnd - start)}, profile);
      if (tab == nullptr) break;
      start = fieldEnd + 1;
    }
  }
  fields.resize(count);
}

std::string FieldCountMessage(const ExportRecord& record) {
  return "Dati alunno non correttamente compilati." +
         std::to_string(static_cast<long long>(record.FieldCount()) - 1);
}

}  // namespace frame
