#include "exam_results_program.h"
#include "program_main.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, exam_results::kProgram);
}
