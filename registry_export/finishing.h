// The end of a run, once the working document is closed: the pupil list goes to the clipboard,
// the document is copied to the name the registry office expects, the working document becomes
// the run's archive, and the operator is told where the document is.
#pragma once

#include <filesystem>
#include <string_view>

#include "run_context.h"
#include "run_stamp.h"

namespace registry_export {

// lastSchoolCode and lastSchoolYear are those of the last record read: the document is named
// after the last pupil, whatever the earlier ones held.
frame::RunOutcome FinishDocument(frame::RunContext& run,
                                 const std::filesystem::path& workingDocument,
                                 const frame::RunStamp& stamp, std::string_view lastSchoolCode,
                                 std::string_view lastSchoolYear);

}  // namespace registry_export
