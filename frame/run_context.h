// What a run of a program's GenerateDocument works with: the desktop, the files, the clock and
// the program directory. Built once by the converter session and handed to the run.
#pragma once

#include <filesystem>
#include <string_view>

#include "desktop.h"
#include "export_reader.h"
#include "file_system.h"
#include "run_list.h"
#include "run_stamp.h"

namespace frame {

// What a program's export must hold: the field count of a complete pupil record (exactly that
// many, or at least), and whether an export without any pupil ends the run before anything is
// made (a program that needs a pupil to name its document may say so in its own way).
struct ExportShape {
  std::size_t recordFields = 0;  // 0: any line will do
  bool exactFields = false;
  bool emptyEndsRun = true;
};

struct RunContext {
  Desktop& desktop;
  FileSystem& files;
  Clock clock;
  std::filesystem::path programDirectory;
  std::filesystem::path exportPath;
  FieldProfile profile;
  ExportShape shape = {};
  // What the run has listed so far (record entries, notices stopped, the working document).
  RunList list = {};

  // A file of the program directory from a name literal written the school's way, with a
  // leading backslash ("\\Diplomati.txt"). The literal is Windows-1252; on Linux the name is
  // stored in UTF-8. A name part holding a path separator or a character no file name may
  // carry is refused (RunFailure): nothing is ever written outside the program directory. So
  // is a name longer than file systems take.
  std::filesystem::path ProgramFile(std::string_view literal) const;
};

// How a completed run ended; the terminal's exit status tells the two apart.
enum class RunOutcome {
  kDocumentWritten,  // the completion text is the last text of the message area
  kSeveralSites,     // the several-sites warning stands in its place and no document is left
};

}  // namespace frame
