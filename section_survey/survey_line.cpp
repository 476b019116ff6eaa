#include "survey_line.h"

#include <cstring>

#include "run_failure.h"
#include "survey_record.h"

namespace section_survey {
namespace {

constexpr int kLastWritableCode = 0xFF;
// The item separator of the document can never be a section letter: the line would fall
// apart. The letters go on with the next code.
constexpr int kSeparatorCode = '|';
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
  return std::string(WrittenSectionView(letters, documentKind, record));
}

std::string_view WrittenSectionView(SectionLetters& letters, std::string_view documentKind,
                                    const frame::ExportRecord& record) {
  const std::string_view section = record.Field(kSection);
  const std::string_view suffix = record.Field(kSectionSuffix);
  if (documentKind != "I") {
    if (suffix.empty()) return section;  // most classes have no suffix
    letters.ownSection.assign(section).append(suffix);
    return letters.ownSection;
  }
  // The class is section and suffix together, compared without joining them.
  const std::string_view previous = letters.previousKey;
  const bool sameClass = previous.size() == section.size() + suffix.size() &&
                         previous.starts_with(section) && previous.ends_with(suffix);
  if (!sameClass) {
    const std::string key = std::string(section).append(suffix);
    if (letters.lastCode == kLastWritableCode) ThrowOutOfLetters(record, key);
    ++letters.lastCode;
    if (letters.lastCode == kSeparatorCode) ++letters.lastCode;
    letters.writtenSection.assign(1, static_cast<char>(letters.lastCode));
    letters.previousKey = key;
  }
  return letters.writtenSection;
}

// Every line of a run goes through here, so the line is sized once and its bytes are written
// in place instead of being appended piece by piece.
std::string SurveyLine(const frame::LineValues& items) {
  std::string line(items.TextSize() + items.size(), '\0');
  char* out = line.data();
  items.ForEach([&out](std::string_view item) {
    if (!item.empty()) std::memcpy(out, item.data(), item.size());
    out += item.size();
    *out++ = '|';
  });
  return line;
}

}  // namespace section_survey
