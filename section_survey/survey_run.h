// The program section_survey: the pupil export "export1.tab" in, the survey document
// "Alunni.TXT" and its dated archive out; the order in which it takes the pupils and the names
// of its documents, as the file parts of the program directory they stand in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program_description.h"

namespace section_survey {

extern const frame::ProgramDescription kProgram;

// Sorts the raw export lines, before they are split or normalised, into ascending order of their
// bytes taken as unsigned values (0x00-0xFF): the first differing byte decides, and a line that
// is the beginning of a longer one comes first. So upper-case letters come before lower-case
// ones and accented letters after both. Pupils of one class end up together, which is what the
// section letters and the one-site rule count on.
void SortExportLines(std::vector<std::string_view>& lines);

// The working document: "Alunni-" + date + "-" + time + ".txt".
inline constexpr std::string_view kWorkingLiteral = "\\Alunni-";
// The document the collecting office expects, replaced at every run.
inline constexpr std::string_view kFinalLiteral = "\\Alunni.TXT";

// The archive the working document becomes: "Alunni-" + school code + "-" + date + "-" + kind +
// ".txt", so one school keeps one document of each kind per day.
std::string ArchiveLiteral(std::string_view schoolCode, std::string_view dateText,
                           std::string_view documentKind);

}  // namespace section_survey
