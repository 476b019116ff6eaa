// The one-site rule of the documents that go to their office one school site at a time (the
// exam results and the pupil survey): a document carries the pupils of one site only. An
// export that mixes sites leaves no document and touches nothing of earlier runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "run_context.h"

namespace frame {

// Counts the runs of consecutive equal site codes (school or site) among the records handled.
// The export comes grouped by site, so a second run means a second site.
class SiteRule {
 public:
  // Counts the site of one more record.
  void CountSite(std::string_view code) {
    if (code != lastCode_) {
      ++siteRunCount_;
      lastCode_ = code;
    }
  }
  long long siteRunCount() const { return siteRunCount_; }
  bool SeveralSites() const { return siteRunCount_ > 1; }
  // The site of the last record counted: the one that names the document.
  const std::string& lastCode() const { return lastCode_; }

 private:
  long long siteRunCount_ = 0;
  std::string lastCode_;
};

// The text that replaces the completion text when the export holds pupils of more than one
// school site and no document is left.
std::string SeveralSitesWarning();

// The box shown in the window when a run ends with that warning.
std::string SeveralSitesBoxText();

// The end of a run whose export held several sites: the working document is deleted, nothing
// is copied and nothing of earlier runs is touched; the warning closes the message area.
// Call it after the working document is closed.
RunOutcome FinishWithSeveralSites(RunContext& run, const std::filesystem::path& working);

}  // namespace frame
