// The programs under test, as an operator starts them: the executable, the export it reads and
// the names it gives its documents.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace reliability {

// How a program names the archive copy of its document.
enum class ArchiveName {
  kNone,   // no archive: the working document keeps its working name
  kTimed,  // date and time of the run: a file already there is never replaced
  kDaily,  // date only: an archive of the same day is deleted and made again
};

struct Converter {
  std::string name;
  std::filesystem::path executable;
  std::string exportName;     // file part of the export, in the program directory
  std::string workingPrefix;  // working document: prefix + date + "-" + time + ".txt"
  ArchiveName archive = ArchiveName::kNone;
};

// The four programs.
std::vector<Converter> BuiltConverters();
// Those whose archive names fit `accepted`.
std::vector<Converter> ConvertersWithArchive(std::vector<ArchiveName> accepted);

// The sample export of a program, from the examples folder.
std::string SampleExport(const Converter& converter);

inline void PrintTo(const Converter& converter, std::ostream* out) {
  *out << converter.name;
}

}  // namespace reliability
