#include "program_main.h"
#include "registry_export_program.h"

int main(int argc, char** argv) {
  return frame::ProgramMain(argc, argv, registry_export::kProgram);
}
