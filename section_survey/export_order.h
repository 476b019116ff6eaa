// The order in which the survey takes the export's pupils.
#pragma once

#include <string_view>
#include <vector>

namespace section_survey {

// Sorts the raw export lines, before they are split or normalised, into ascending order of their
// bytes taken as unsigned values (0x00-0xFF): the first differing byte decides, and a line that
// is the beginning of a longer one comes first. So upper-case letters come before lower-case
// ones and accented letters after both. Pupils of one class end up together, which is what the
// section letters and the one-site rule count on.
void SortExportLines(std::vector<std::string_view>& lines);

}  // namespace section_survey
