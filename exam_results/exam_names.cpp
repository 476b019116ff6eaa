/*
 * Builds the final and archive document name literals from the site code; the archive name also
 * carries the run's date and time.
 */
#include "exam_names.h"

namespace exam_results {
std::string FinalDocumentLiteral(std::string_view siteCode) {
  return "\\VALUTAZIONI_" + std::string(siteCode) + ".TXT";
}

std::string ArchiveDocumentLiteral(std::string_view siteCode, const frame::RunStamp& stamp) {
  return std::string(kWorkingLiteral) + std::string(siteCode) + "-" + stamp.dateText() + "-" +
         stamp.timeText() + ".TXT";
}

}  // namespace exam_results
