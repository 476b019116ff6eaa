// The names of the results documents in the program directory, written as name literals with
// their leading backslash. The receiving office expects one document per school site, named by
// the site code; the archive copy also carries the moment of the run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "run_stamp.h"

namespace exam_results {

inline constexpr std::string_view kWorkingLiteral = "\\VALUTAZIONI-";

// "\VALUTAZIONI_" + site + ".TXT"
std::string FinalDocumentLiteral(std::string_view siteCode);

// "\VALUTAZIONI-" + site + "-" + date + "-" + time + ".TXT", the moment of the working name.
std::string ArchiveDocumentLiteral(std::string_view siteCode, const frame::RunStamp& stamp);

}  // namespace exam_results
