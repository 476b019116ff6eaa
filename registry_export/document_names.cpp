/*
 * Builds the registry document's names from the school code and the year after a school year. Both
 * names need the year from NextYear. ThrowUnusableSchoolYear raises the run failure for a year
 * that cannot be used.
 */
#include "document_names.h"

#include <algorithm>

#include "run_failure.h"

namespace registry_export {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A field as it can stand between quotes in a box: control characters shown as "?", and a
// very long field cut, since nobody reads a page of it in a box.
std::string QuotedForBox(std::string_view text) {
  constexpr std::size_t kShownChars = 60;
  std::string shown;
  for (char c : text.substr(0, kShownChars)) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x20, and 0x7F, become '?'; bytes from 0x80 up are kept as they are.
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  // The ellipsis marks only a cut field; a field of exactly 60 characters is shown whole.
  if (text.size() > kShownChars) shown += "...";
  return "'" + shown + "'";
}

}  // namespace

std::optional<std::string> NextYear(std::string_view schoolYear) {
  if (schoolYear.empty() || !std::all_of(schoolYear.begin(), schoolYear.end(), IsDigit)) {
    return std::nullopt;
  }
  // Leading zeros are dropped, and an all-zero year becomes "0": "0099" gives "100", "000" gives
  // "1".
  const std::size_t first = schoolYear.find_first_not_of('0');
  std::string year(first == std::string_view::npos ? "0" : schoolYear.substr(first));
  // Add one, carrying from the last digit.
  std::size_t pos = year.size();
  while (pos > 0 && year[pos - 1] == '9') year[--pos] = '0';
  // Every digit was 9 and is now 0, so a leading 1 is added: "999" becomes "1000".
  if (pos == 0) {
    year.insert(year.begin(), '1');
  } else {
    ++year[pos - 1];
  }
  return year;
}

std::string FinalDocumentLiteral(std::string_view nextYear, std::string_view schoolCode) {
  return "\\ARSIS_" + std::string(nextYear) + "_" + std::string(schoolCode) + ".TXT";
}

std::string ArchiveDocumentLiteral(std::string_view nextYear, std::string_view schoolCode,
                                   const frame::RunStamp& stamp) {
  return "\\ARSIS_" + std::string(nextYear) + "_" + std::string(schoolCode) + "_" +
         stamp.dateText() + "-" + stamp.timeText() + ".txt";
}

void ThrowUnusableSchoolYear(std::string_view schoolYear,
                             const std::filesystem::path& workingDocument) {
  const std::string problem = schoolYear.empty() ? "manca" : "non \xE8 un numero intero";
  // The failure carries the raw school year and tells the operator where the working document
  // remains.
  throw frame::RunFailure(
      frame::FailureKind::kInvalidData, std::string(schoolYear),
      "L'anno scolastico dell'ultimo alunno del file (" + QuotedForBox(schoolYear) + ") " +
          problem + ": il nome del documento non pu\xF2 essere formato. Il documento resta in '" +
          frame::PathText(workingDocument) + "'.");
}

}  // namespace registry_export
