#include "export_reader.h"

#include <bit>
#include <cstdint>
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

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = kOnes * 0x80;

// Eight bytes that need nothing but the capitals of a-z: ASCII, and no byte the profile could
// drop (below 0x21 when blanks collapse, below 0x20 when breaks go). A byte below the limit
// sets its high bit in the subtraction, one above 0x7F has it already.
template <bool kRemoveBreaks, bool kCollapseBlanks>
bool OnlyLettersToRaise(std::uint64_t word) {
  constexpr std::uint64_t kLowest = kCollapseBlanks ? 0x21 : kRemoveBreaks ? 0x20 : 0;
  if constexpr (kLowest == 0) return (word & kHighs) == 0;
  return ((word | (word - kOnes * kLowest)) & kHighs) == 0;
}

// The capitals of eight ASCII bytes: a-z lose 0x20, nothing else changes.
std::uint64_t UpperAscii(std::uint64_t word) {
  const std::uint64_t fromA = word + kOnes * (0x80 - 'a');      // high bit: byte >= 'a'
  const std::uint64_t pastZ = word + kOnes * (0x80 - 'z' - 1);  // high bit: byte > 'z'
  return word ^ ((fromA & ~pastZ & kHighs) >> 2);
}

// One field of a line, normalised into `field` (whose memory is reused). The steps keep their
// order: the field is trimmed of blanks first (so a blank before a break at its end stays),
// breaks are then dropped, and a blank is dropped after a blank already kept, which collapses
// the runs of blanks as they stand once the breaks are gone. Upper-casing never makes or
// removes a blank or a break, so all of it is one pass that writes the capitals straight into
// place: eight bytes at a time while they hold nothing else to do, then byte by byte, where
// only blanks and control bytes take the slower test. The profile is a template argument: the
// choice is made once per line, not once per byte.
template <bool kRemoveBreaks, bool kCollapseBlanks>
void NormaliseField(std::string& field, const char* first, const char* last) {
  while (first != last && *first == ' ') ++first;
  while (last != first && last[-1] == ' ') --last;
  field.resize(static_cast<std::size_t>(last - first));
  char* const begin = field.data();
  char* out = begin;
  const char* in = first;
  for (; last - in >= 8; in += 8, out += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, in, 8);
    if (!OnlyLettersToRaise<kRemoveBreaks, kCollapseBlanks>(word)) break;
    word = UpperAscii(word);
    std::memcpy(out, &word, 8);
  }
  if constexpr (!kRemoveBreaks && !kCollapseBlanks) {
    for (; in != last; ++in) *out++ = UpperCase1252(*in);
  } else {
    for (; in != last; ++in) {
      const char c = *in;
      if (static_cast<unsigned char>(c) <= ' ') {
        if (kRemoveBreaks && IsBreak(c)) continue;
        if (kCollapseBlanks && c == ' ' && out != begin && out[-1] == ' ') continue;
      }
      *out++ = UpperCase1252(c);
    }
    field.resize(static_cast<std::size_t>(out - begin));
  }
}

// The first TAB from `from` on, or `end`. Most fields are a few bytes long, and a library
// search call for each costs more than the search: eight bytes are tested at a time, and the
// lowest byte marked in the test is the first TAB (a false mark can only follow a true one).
const char* FindTab(const char* from, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - from >= 8; from += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, from, 8);
      word ^= kOnes * '\t';  // a TAB becomes a zero byte
      const std::uint64_t zeros = (word - kOnes) & ~word & kHighs;
      if (zeros != 0) return from + std::countr_zero(zeros) / 8;
    }
  }
  while (from != end && *from != '\t') ++from;
  return from;
}

template <bool kRemoveBreaks, bool kCollapseBlanks>
void SplitFields(std::string_view line, std::vector<std::string>& fields) {
  std::size_t count = 0;
  if (!line.empty()) {
    const char* start = line.data();
    const char* const end = start + line.size();
    for (;;) {
      const char* const fieldEnd = FindTab(start, end);
      if (count == fields.size()) fields.emplace_back();
      NormaliseField<kRemoveBreaks, kCollapseBlanks>(fields[count++], start, fieldEnd);
      if (fieldEnd == end) break;
      start = fieldEnd + 1;
    }
  }
  fields.resize(count);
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
  if (profile.removeBreaks && profile.collapseBlanks) {
    SplitFields<true, true>(line, record.fields);
  } else if (profile.removeBreaks) {
    SplitFields<true, false>(line, record.fields);
  } else if (profile.collapseBlanks) {
    SplitFields<false, true>(line, record.fields);
  } else {
    SplitFields<false, false>(line, record.fields);
  }
}

std::string FieldCountMessage(const ExportRecord& record) {
  return "Dati alunno non correttamente compilati." +
         std::to_string(static_cast<long long>(record.FieldCount()) - 1);
}

}  // namespace frame
