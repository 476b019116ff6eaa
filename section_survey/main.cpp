#include "program_main.h"
#include "section_survey_program.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, section_survey::kProgram);
}
