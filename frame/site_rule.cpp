#include "site_rule.h"

#include "record_notice.h"
#include "text_1252.h"

namespace frame {

std::string SeveralSitesWarning() {
  return "ATTENZIONE!!! Il file contiene alunni di pi\xF9"
         " plessi. La comunicazione va effettuata inviando un plesso per singola "
         "trasmissione." +
         std::string(kLineEnd) + "Premi il pulsante 'Continua' per terminare.";
}

RunOutcome FinishWithSeveralSites(RunContext& run, const std::filesystem::path& working) {
  run.files.Remove(working);
  AppendSummary(run);
  AppendEntry(run, SeveralSitesWarning());
  return RunOutcome::kSeveralSites;
}

}  // namespace frame
