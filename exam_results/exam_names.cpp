#include "exam_names.h"

#include "run_failure.h"
#include "text_1252.h"

namespace exam_results {
namespace {

// The longest file name the common file systems take, in bytes of the platform's encoding.
constexpr std::size_t kLongestFileName = 255;

}  // namespace

std::string FinalDocumentLiteral(std::string_view siteCode) {
  return "\\VALUTAZIONI_" + std::string(siteCode) + ".TXT";
}

std::string ArchiveDocumentLiteral(std::string_view siteCode, const frame::RunStamp& stamp) {
  return std::string(kWorkingLiteral) + std::string(siteCode) + "-" + stamp.dateText() + "-" +
         stamp.timeText() + ".TXT";
}

void CheckArchiveNameFits(const std::filesystem::path& archive, std::string_view siteCode) {
  if (archive.filename().native().size() <= kLongestFileName) return;
  throw frame::RunFailure(frame::FailureKind::kInvalidData, std::string(siteCode),
                          "Il codice meccanografico del plesso '" +
                              std::string(frame::FirstChars(siteCode, 40)) +
                              "...' \xE8 troppo lungo per il nome del documento. Correggere il "
                              "dato e ripetere.");
}

}  // namespace exam_results
