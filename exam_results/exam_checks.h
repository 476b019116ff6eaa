// The checks of a selected exam record. A record with at least one message is reported to the
// operator and left out of the results document.
#pragma once

#include <string>
#include <vector>

#include "export_reader.h"

namespace exam_results {

// The messages of one normalised, selected record of at least 20 fields, in the order of the
// checks: the presence of the codes, the presence letter, the scores the letter asks for, the
// track and test type codes, the honours; last, one message per score the document cannot
// carry because it lies outside the range of a score. Empty when the record is good.
std::vector<std::string> CheckExamRecord(const frame::ExportRecord& record);

}  // namespace exam_results
