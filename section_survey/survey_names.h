// The names of the survey documents, as the file parts of the program directory they stand in.
#pragma once

#include <string>
#include <string_view>

namespace section_survey {

// The working document: "Alunni-" + date + "-" + time + ".txt".
inline constexpr std::string_view kWorkingLiteral = "\\Alunni-";
// The document the collecting office expects, replaced at every run.
inline constexpr std::string_view kFinalLiteral = "\\Alunni.TXT";

// The archive the working document becomes: "Alunni-" + school code + "-" + date + "-" + kind +
// ".txt", so one school keeps one document of each kind per day.
std::string ArchiveLiteral(std::string_view schoolCode, std::string_view dateText,
                           std::string_view documentKind);

}  // namespace section_survey
