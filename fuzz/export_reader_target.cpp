// Fuzz target: the export reader and the field readings on arbitrary bytes. Besides never
// crashing, every reading must keep its promises: the lines are exactly the text between line
// ends, a line has one field per TAB plus one, each field is normalised as its profile says, a
// number's text reads back as the number, and a date read back from its own text is the same
// date.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dates.h"
#include "export_reader.h"
#include "export_text.h"
#include "leading_number.h"
#include "pieces_input_file.h"
#include "run_failure.h"
#include "text_1252.h"

namespace {

[[noreturn]] void Broken(const char* what, std::string_view subject) {
  std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what, static_cast<int>(subject.size()),
               subject.data());
  std::abort();
}

void Require(bool holds, const char* what, std::string_view subject) {
  if (!holds) Broken(what, subject);
}

// The lines of a text as the school's software sees them, written plainly: a line ends at CR,
// an LF right after that CR belongs to the line end, a lone LF stays in the line.
std::vector<std::string> ExpectedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      current += bytes[i];
      continue;
    }
    lines.push_back(current);
    current.clear();
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

constexpr frame::FieldProfile kProfiles[] = {
    {.removeBreaks = false, .collapseBlanks = false},
    {.removeBreaks = true, .collapseBlanks = false},
    {.removeBreaks = false, .collapseBlanks = true},
    {.removeBreaks = true, .collapseBlanks = true},
};

void CheckField(std::string_view field, frame::FieldProfile profile) {
  Require(field.find('\t') == std::string_view::npos, "TAB inside a field", field);
  for (char c : field) Require(frame::UpperCase1252(c) == c, "field not upper case", field);
  if (profile.removeBreaks) {
    Require(field.find_first_of("\r\n\v") == std::string_view::npos, "break left in field", field);
  } else {
    // Without break removal trimming is the last step that touches the ends, and normalising
    // a normalised field changes nothing.
    Require(field.empty() || (field.front() != ' ' && field.back() != ' '), "field not trimmed",
            field);
    if (!field.empty()) {
      const frame::ExportRecord again = frame::SplitExportLine(field, profile);
      Require(again.FieldCount() == 1 && again.Field(0) == field, "normalising twice changes",
              field);
    }
  }
  if (profile.collapseBlanks) {
    Require(field.find("  ") == std::string_view::npos, "blanks not collapsed", field);
  }
}

void CheckRecord(std::string_view line, frame::FieldProfile profile) {
  const frame::ExportRecord record = frame::SplitExportLine(line, profile);
  const std::size_t tabs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
  Require(record.FieldCount() == (line.empty() ? 0 : tabs + 1), "field count", line);
  std::size_t total = 0;
  for (const std::string& field : frame::testing::FieldsOf(record)) {
    CheckField(field, profile);
    total += field.size();
  }
  Require(total + tabs <= line.size(), "fields longer than the line", line);
  Require(record.FieldOrEmpty(record.FieldCount()).empty(), "field beyond the last", line);
  try {
    (void)record.Field(record.FieldCount());
    Broken("a missing field was read", line);
  } catch (const frame::RunFailure& failure) {
    Require(failure.kind() == frame::FailureKind::kMissingField, "wrong failure kind", line);
  }
}

// The number's text reads back as the number: exactly, since both ways are exact.
void CheckNumber(std::string_view text) {
  const double value = frame::LeadingNumber(text);
  Require(!std::isnan(value), "LeadingNumber gave NaN", text);
  if (!std::isfinite(value)) {
    bool refused = false;
    try {
      (void)frame::LeadingNumberText(text);
    } catch (const frame::RunFailure& failure) {
      refused = failure.kind() == frame::FailureKind::kInvalidData;
    }
    Require(refused, "an infinite value was written", text);
    return;
  }
  const std::string written = frame::LeadingNumberText(text);
  Require(!written.empty(), "empty number text", text);
  Require(written.find('.') == std::string::npos, "decimal point instead of comma", written);
  Require(written.find_first_of("eE") == std::string::npos, "exponent in a number text", written);
  std::string readable = written;
  for (char& c : readable) {
    if (c == ',') c = '.';
  }
  double back = 0;
  const auto [end, error] =
      std::from_chars(readable.data(), readable.data() + readable.size(), back);
  Require(error == std::errc() || error == std::errc::result_out_of_range, "number text unreadable",
          written);
  Require(end == readable.data() + readable.size(), "number text has a tail", written);
  if (error == std::errc()) Require(back == value, "number text gives another value", written);
}

// The reader that takes the export a block at a time gives the lines of the whole export, for
// blocks and pieces of any size (taken from the input's first bytes).
void CheckLineReader(std::string_view bytes, const frame::ExportLines& lines) {
  const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 32;
  const std::size_t block = bytes.size() < 2 ? 1 : 1 + static_cast<unsigned char>(bytes[1]) % 64;
  frame::ExportLineReader reader(std::make_unique<frame::testing::PiecesInputFile>(bytes, piece),
                                 block);
  std::optional<std::string_view> lastNonEmpty;
  std::size_t count = 0;
  for (std::string_view line; reader.Next(line);) {
    Require(count < lines.size(), "reader: more lines", line);
    Require(line == lines.lines()[count], "reader: line text", line);
    Require(reader.LineNumber() == count + 1, "reader: line number", line);
    if (!line.empty()) lastNonEmpty = lines.lines()[count];
    ++count;
  }
  Require(count == lines.size(), "reader: fewer lines", bytes);
  const std::optional<std::string_view> last = reader.LastNonEmptyLine();
  Require(last.has_value() == lastNonEmpty.has_value() && (!last || *last == *lastNonEmpty),
          "reader: last line with characters", bytes);
}

void CheckDate(std::string_view text) {
  const std::optional<frame::CalendarDate> date = frame::ReadDate(text);
  if (!date) return;
  Require(date->year >= 1 && date->year <= 9999 && date->month >= 1 && date->month <= 12 &&
              date->day >= 1 && date->day <= 31,
          "date out of range", text);
  Require(frame::DocumentDate(*date).size() == 8, "document date not 8 digits", text);
  const std::string written = frame::DayMonthYearText(*date);
  if (date->year < 1000) return;  // the written form needs a four-digit year to read back
  const std::optional<frame::CalendarDate> back = frame::ReadDate(written);
  Require(back && back->year == date->year && back->month == date->month && back->day == date->day,
          "date text reads back as another date", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const frame::ExportLines lines{std::string(bytes)};
  const std::vector<std::string> expected = ExpectedLines(bytes);
  Require(lines.size() == expected.size(), "line count", bytes);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Require(lines.lines()[i] == expected[i], "line text", expected[i]);
  }
  CheckLineReader(bytes, lines);
  for (const std::string_view line : lines.lines()) {
    for (const frame::FieldProfile profile : kProfiles) CheckRecord(line, profile);
    for (const std::string& field :
         frame::testing::FieldsOf(frame::SplitExportLine(line, kProfiles[3]))) {
      CheckNumber(field);
      CheckDate(field);
    }
  }
  CheckNumber(bytes);
  CheckDate(bytes);
  return 0;
}
