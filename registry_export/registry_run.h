// The registry of compulsory schooling converter: "export2.tab" in, the "#"-delimited registry
// document out, named after the school year that follows the last pupil's and the last pupil's
// school code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "program_description.h"
#include "run_stamp.h"

namespace registry_export {

extern const frame::ProgramDescription kProgram;

// The school year after the given one, in plain decimal ("2009" gives "2010", "02009" too).
// Nothing when the text is not a whole number written in digits alone (empty, "2009/2010",
// "-1", "2009.0"). Any number of digits is handled, without overflow.
std::optional<std::string> NextYear(std::string_view schoolYear);

// "\ARSIS_" + nextYear + "_" + schoolCode + ".TXT": the name the registry office expects.
std::string FinalDocumentLiteral(std::string_view nextYear, std::string_view schoolCode);

// "\ARSIS_" + nextYear + "_" + schoolCode + "_" + dateText + "-" + timeText + ".txt": one per
// run, beside the final document.
std::string ArchiveDocumentLiteral(std::string_view nextYear, std::string_view schoolCode,
                                   const frame::RunStamp& stamp);

// Ends the run when the last pupil's school year cannot name the document, quoting it; the
// working document keeps its name.
[[noreturn]] void ThrowUnusableSchoolYear(std::string_view schoolYear,
                                          const std::filesystem::path& workingDocument);

}  // namespace registry_export
