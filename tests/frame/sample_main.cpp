/*
 * Entry point: passes the command line and the sample converter's description to
 * frame::ProgramMain.
 */
#include "program_main.h"
#include "sample_program.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, sample::kProgram);
}
