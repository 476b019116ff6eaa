/*
 * Maps each generated program to the built converter description that reads its export, so tests
 * and benchmarks can run the real program.
 */
#include "built_programs.h"

#include "exam_run.h"
#include "graduate_run.h"
#include "registry_run.h"
#include "survey_run.h"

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
  // kGraduateSurvey breaks out of the switch to here, which also gives the function a return after
  // it.
  return graduate_survey::kProgram;
}

}  // namespace bench
