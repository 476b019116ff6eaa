/*
 * Splits an export line at TAB and normalises each field in single steps, one byte at a time, to
 * give the expected fields the reader is checked against.
 */
#include "plain_fields.h"

#include <algorithm>

#include "text_1252.h"

namespace frame::testing {

std::vector<std::string> PlainlyNormalisedFields(std::string_view line, FieldProfile profile) {
  std::vector<std::string> fields;
  // An empty line gives no field, while a line of one blank gives one empty field.
  if (line.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    // The last field ends at the line's end when no TAB follows, so a line ending in TAB gives a
    // final empty field: "x\t" gives "X" and "".
    const std::size_t tab = std::min(line.find('\t', start), line.size());
    std::string_view raw = line.substr(start, tab - start);
    while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    std::string field;
    for (const char c : raw) {
      // Breaks are dropped before the blank check, so "A \r B" collapses to "A B": the blank after
      // the break meets the blank before it.
      if (profile.removeBreaks && (c == '\r' || c == '\n' || c == '\v')) continue;
      if (profile.collapseBlanks && c == ' ' && !field.empty() && field.back() == ' ') continue;
      field += UpperCase1252(c);
    }
    fields.push_back(field);
    if (tab == line.size()) return fields;
    start = tab + 1;
  }
}

}  // namespace frame::testing
