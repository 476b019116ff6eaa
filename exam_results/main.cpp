/*
 * Starts the exam results program through the shared frame entry point.
 */
#include "exam_run.h"
#include "program_main.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, exam_results::kProgram);
}
