// The end of a survey run: the document copied to the name the collecting office expects and
// kept under a dated archive name, or withdrawn when the export mixes school sites.
#pragma once

#include <filesystem>
#include <string_view>

#include "document_files.h"
#include "run_context.h"
#include "run_stamp.h"

namespace section_survey {

// Call after the working document is closed. documentKind and sites are those of the whole run.
frame::RunOutcome FinishSurveyDocument(frame::RunContext& run,
                                       const std::filesystem::path& workingDocument,
                                       const frame::RunStamp& stamp, std::string_view documentKind,
                                       const frame::SiteRuleState& sites);

}  // namespace section_survey
