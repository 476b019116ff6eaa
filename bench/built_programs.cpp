#include "built_programs.h"

#include "exam_results_program.h"
#include "graduate_survey_program.h"
#include "registry_export_program.h"
#include "section_survey_program.h"

namespace bench {

const frame::ProgramDescription& BuiltProgram(Program program) {
  switch (program) {
    case Program::kRegistryExport:
      return registry_export::kProgram;
    case Program::kExamResults:
      return exam_results::kProgram;
    case Program::kSectionSurvey:
      return section_survey::kProgram;
    case Program::kGraduateSurvey:
      break;
  }
  return graduate_survey::kProgram;
}

}  // namespace bench
