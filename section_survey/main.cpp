/*
 * Starts section_survey by handing argc, argv and its description to frame::ProgramMain.
 */
#include "program_main.h"
#include "survey_run.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, section_survey::kProgram);
}
