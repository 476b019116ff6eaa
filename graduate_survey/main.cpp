/*
 * Runs graduate_survey through ProgramMain with its program description.
 */
#include "graduate_run.h"
#include "program_main.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, graduate_survey::kProgram);
}
