/*
 * Decides which export records take part in a run, and reads the presence letter that settles
 * whether a record must carry scores.
 */
#include "exam_record.h"

namespace exam_results {

bool IsSelected(const frame::ExportRecord& record) {
  const std::string& kind = record.Field(kRecordKind);
  // Kinds are compared as whole fields, so a kind such as "BX" is still selected.
  if (kind == "B" || kind == "F" || kind == "T") return false;
  return !record.Field(kSiteCode).empty();
}

char PresenceLetter(const frame::ExportRecord& record) {
  const std::string& code = record.Field(kPresenceCode);
  return code.empty() ? 'P' : code.front();
}

bool IsValidPresenceLetter(char letter) {
  return letter == 'P' || letter == 'G' || letter == 'I';
}

}  // namespace exam_results
