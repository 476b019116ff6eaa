// The conversion routine of section_survey: the pupil export "export1.tab" in, the survey
// document "Alunni.TXT" and its dated archive out.
#pragma once

#include "run_context.h"

namespace section_survey {

frame::RunOutcome GenerateSurveyDocument(frame::RunContext& run);

}  // namespace section_survey
