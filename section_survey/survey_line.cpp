/*
 * Builds the pieces of a survey document: the document kind from a pupil's state, the section
 * written for each record and each record's line of items. WrittenSection keeps its letter state
 * in a SectionLetters between calls, so records must reach it in the order they are written.
 */
#include "survey_line.h"

#include <string>

#include "run_failure.h"
#include "survey_record.h"

namespace section_survey {
namespace {

constexpr int kLastWritableCode = 0xFF;
// The item separator of the document can never be a section letter: the line would fall
// apart. The letters go on with the next code.
constexpr int kSeparatorCode = '|';
// Codes from 'A' (65) to 255 make 191, and one is taken off for the skipped separator, leaving 190
// letters.
constexpr int kLetterCount = kLastWritableCode - 'A' + 1 - 1;

[[noreturn]] void ThrowOutOfLetters(const frame::ExportRecord& record, std::string_view key) {
  throw frame::RunFailure(frame::FailureKind::kInvalidData, std::string(key),
                          "La sezione '" + std::string(key) + "' dell'alunno " +
                              std::string(record.FieldOrEmpty(kFullName)) +
                              " richiede una nuova lettera di sezione, ma le " +
                              std::to_string(kLetterCount) +
                              " lettere disponibili per un documento di alunni iscritti sono "
                              "esaurite: il documento non "
                              "pu\xF2 essere completato.");
}

}  // namespace

std::string DocumentKindFor(std::string_view stateLetter) {
  return stateLetter == "I" ? "I" : "F";
}

std::string WrittenSection(SectionLetters& letters, std::string_view documentKind,
                           const frame::ExportRecord& record) {
  // Section and suffix are joined with nothing between them, so "A" and "X" give the key "AX".
  const std::string key =
      std::string(record.Field(kSection)) + std::string(record.Field(kSectionSuffix));
  if (documentKind != "I") return key;
  // Only a change of key from the previous record hands out a letter, so a class met again after
  // another class gets a new letter.
  if (key != letters.previousKey) {
    if (letters.lastCode == kLastWritableCode) ThrowOutOfLetters(record, key);
    ++letters.lastCode;
    if (letters.lastCode == kSeparatorCode) ++letters.lastCode;
    letters.writtenSection.assign(1, static_cast<char>(letters.lastCode));
    letters.previousKey = key;
  }
  return letters.writtenSection;
}

std::string SurveyLine(const std::vector<std::string>& items) {
  std::string line;
  for (const std::string& item : items) line.append(item).append("|");
  return line;
}

}  // namespace section_survey
