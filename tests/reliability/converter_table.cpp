/*
 * Lists the four converter programs the reliability tests run, each with the export it reads, the
 * prefix of its working document and how it names its archive, and loads a program's sample export
 * from the examples folder. The executable paths and the folder come from compile-time macros.
 */
#include "converter_table.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace reliability {

std::vector<Converter> BuiltConverters() {
  return {
      {"registry_export", REGISTRY_EXPORT_EXECUTABLE, "export2.tab", "ARSIS-", ArchiveName::kTimed},
      {"exam_results", EXAM_RESULTS_EXECUTABLE, "exam_results.tab", "VALUTAZIONI-",
       ArchiveName::kTimed},
      {"section_survey", SECTION_SURVEY_EXECUTABLE, "export1.tab", "Alunni-", ArchiveName::kDaily},
      {"graduate_survey", GRADUATE_SURVEY_EXECUTABLE, "istat.tab", "Diplomati-",
       ArchiveName::kNone},
  };
}

std::vector<Converter> ConvertersWithArchive(std::vector<ArchiveName> accepted) {
  std::vector<Converter> converters = BuiltConverters();
  // Keeps only the converters whose archive kind appears in `accepted`; an empty list leaves none.
  std::erase_if(converters, [&](const Converter& converter) {
    return std::find(accepted.begin(), accepted.end(), converter.archive) == accepted.end();
  });
  return converters;
}

std::string SampleExport(const Converter& converter) {
  const std::filesystem::path file = std::filesystem::path(EXAMPLES_DIR) / converter.exportName;
  // Read in binary mode so the program later gets the sample's bytes with their line ends
  // untranslated.
  std::ifstream in(file, std::ios::binary);
  // Throws rather than returning an empty text, which a test would otherwise feed to the program
  // as an empty export.
  if (!in) throw std::runtime_error("missing sample export " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace reliability
