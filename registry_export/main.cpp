/*
 * Runs registry_export through ProgramMain with its program description.
 */
#include "program_main.h"
#include "registry_run.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, registry_export::kProgram);
}
