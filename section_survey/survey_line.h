// The survey document: its header, the section each pupil's class is given and the line of each
// pupil.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export_reader.h"

namespace section_survey {

// The first line of every survey document: the collection and the date of its record layout.
inline constexpr std::string_view kHeaderLine = "MIVA|20061128|";

// "I" for a document of newly enrolled pupils, "F" for any other; fixed by the first pupil
// processed, empty while there is none.
std::string DocumentKindFor(std::string_view stateLetter);

// In a document of newly enrolled pupils the sections are not yet the school's own: each new
// class (section and suffix together) met in processing order gets the next letter, A, B, C...,
// and goes on past Z through the following character codes, passing over "|", the item
// separator. A class that comes back after another one gets a new letter.
struct SectionLetters {
  int lastCode = 'A' - 1;
  std::string previousKey;
  std::string writtenSection;
};

// The section written for a record: in a kind-I document its letter (the same as the previous
// record's while the class does not change), otherwise the section followed by its suffix.
// A letter beyond the single-byte range (the 191st class) cannot be written: the run ends.
std::string WrittenSection(SectionLetters& letters, std::string_view documentKind,
                           const frame::ExportRecord& record);
// The record line without its line end: the items its checks let through, each followed by "|".
std::string SurveyLine(const std::vector<std::string>& items);

}  // namespace section_survey
