#include "section_survey_program.h"

#include "survey_run.h"

namespace section_survey {

// Describes section_survey to the frame: its caption, export file name, window sizes, a profile
// with removeBreaks and collapseBlanks both set, and GenerateSurveyDocument as its generator.
const frame::ProgramDescription kProgram{
    .name = "section_survey",
    .caption = "Creazione documento da inviare per rilevazione anagrafe alunni - v. 050710",
    .exportLiteral = "\\export1.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    .profile = {.removeBreaks = true, .collapseBlanks = true},
    .generateDocument = GenerateSurveyDocument,
};

}  // namespace section_survey
