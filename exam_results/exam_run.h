// The program that turns the school's export of state-exam results into the results document
// of one school site, and the names of that document in the program directory, written as name
// literals with their leading backslash. The receiving office expects one document per school
// site, named by the site code; the archive copy also carries the moment of the run.
#pragma once

#include <string>
#include <string_view>

#include "program_description.h"
#include "run_stamp.h"

namespace exam_results {

extern const frame::ProgramDescription kProgram;

inline constexpr std::string_view kWorkingLiteral = "\\VALUTAZIONI-";

// "\VALUTAZIONI_" + site + ".TXT"
std::string FinalDocumentLiteral(std::string_view siteCode);

// "\VALUTAZIONI-" + site + "-" + date + "-" + time + ".TXT", the moment of the working name.
std::string ArchiveDocumentLiteral(std::string_view siteCode, const frame::RunStamp& stamp);

}  // namespace exam_results
