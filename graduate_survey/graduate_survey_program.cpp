#include "graduate_survey_program.h"

#include "graduate_run.h"

namespace graduate_survey {

const frame::ProgramDescription kProgram{
    .name = "graduate_survey",
    .caption = "Creazione documento da inviare per rilevazione diplomati ISTAT - v. 260309",
    .exportLiteral = "\\istat.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    // Addresses and names keep their inner blanks as typed: only line breaks are removed.
    .profile = {.removeBreaks = true, .collapseBlanks = false},
    .generateDocument = GenerateDocument,
};

}  // namespace graduate_survey
