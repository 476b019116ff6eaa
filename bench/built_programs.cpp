#include "built_programs.h"

#ifdef BENCH_HAS_REGISTRY_EXPORT
#include "registry_export_program.h"
#endif
#ifdef BENCH_HAS_EXAM_RESULTS
#include "exam_results_program.h"
#endif
#ifdef BENCH_HAS_SECTION_SURVEY
#include "section_survey_program.h"
#endif
#ifdef BENCH_HAS_GRADUATE_SURVEY
#include "graduate_survey_program.h"
#endif

namespace bench {

const frame::ProgramDescription* BuiltProgram(Program program) {
  switch (program) {
    case Program::kRegistryExport:
#ifdef BENCH_HAS_REGISTRY_EXPORT
      return &registry_export::kProgram;
#else
      return nullptr;
#endif
    case Program::kExamResults:
#ifdef BENCH_HAS_EXAM_RESULTS
      return &exam_results::kProgram;
#else
      return nullptr;
#endif
    case Program::kSectionSurvey:
#ifdef BENCH_HAS_SECTION_SURVEY
      return &section_survey::kProgram;
#else
      return nullptr;
#endif
    case Program::kGraduateSurvey:
#ifdef BENCH_HAS_GRADUATE_SURVEY
      return &graduate_survey::kProgram;
#else
      return nullptr;
#endif
  }
  return nullptr;
}

}  // namespace bench
