/*
 * Produces the warning and box text for an export that mixes school sites, and ends such a run by
 * deleting the working document and closing the message area with the summary and the warning.
 */
#include "site_rule.h"

#include "document_files.h"
#include "record_notice.h"
#include "text_1252.h"

namespace frame {

namespace {

constexpr std::string_view kSeveralSites =
    "ATTENZIONE!!! Il file contiene alunni di pi\xF9"
    " plessi. La comunicazione va effettuata inviando un plesso per singola "
    "trasmissione.";

}  // namespace

std::string SeveralSitesWarning() {
  // The continue sentence comes after the warning on its own line, as in the completion text it
  // replaces.
  return std::string(kSeveralSites) + std::string(kLineEnd) + std::string(kContinueSentence);
}

std::string SeveralSitesBoxText() {
  return std::string(kSeveralSites) + std::string(kLineEnd) + std::string(kLineEnd) +
         "Nessun documento \xE8 stato creato: i documenti precedenti restano come sono.";
}

RunOutcome FinishWithSeveralSites(RunContext& run, const std::filesystem::path& working) {
  // The deletion comes first, so if it throws the RunFailure leaves the run before anything is
  // appended.
  run.files.Remove(working);
  AppendSummary(run);
  // Appended after the summary, the warning is the last entry of the message area.
  AppendEntry(run, SeveralSitesWarning());
  return RunOutcome::kSeveralSites;
}

}  // namespace frame
