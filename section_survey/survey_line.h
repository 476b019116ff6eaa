// The survey document: its header and the line of each pupil.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "export_reader.h"
#include "survey_checks.h"

namespace section_survey {

// The first line of every survey document: the collection and the date of its record layout.
inline constexpr std::string_view kHeaderLine = "MIVA|20061128|";

// The document's code of a school outcome, for the three outcomes that have one.
std::optional<std::string_view> OutcomeCode(std::string_view schoolOutcome);

// The two codes of a pupil (items 18 and 19), as the collection wants them: the first is never
// empty (200 when the export gives none, a second code moving up into an empty first place),
// and a 100 becomes 200 except as a second code beside a first one of 200.
std::pair<std::string, std::string> PupilCodes(std::string primaryCode, std::string secondaryCode);

// The record line without its line end: 22 items, each followed by "|"; an item that its check
// kept out is left out together with its "|". writtenSection is the section the document gives
// the pupil's class.
std::string BuildSurveyLine(const frame::ExportRecord& record, std::string_view writtenSection,
                            const SurveyCheckOutcome& checks);

}  // namespace section_survey
