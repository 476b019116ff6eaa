#include "program_main.h"
#include "sample_program.h"
#include "window.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, sample::kProgram, frame::RunInWindow);
}
