// The checks of a selected exam record, and the reading of a score they rely on. A record with
// at least one message is reported to the operator and left out of the results document.
#pragma once

#include <optional>
#include <string_view>

#include "export_reader.h"
#include "record_check.h"

namespace exam_results {

// Scores are whole numbers between -32768 and 32767 in the results document. A score field is
// read as the number it begins with and rounded to a whole number, a half going to the even
// neighbour (8.5 gives 8, 9.5 gives 10).
inline constexpr int kLowestScore = -32768;
inline constexpr int kHighestScore = 32767;

// The score a field stands for, or nothing when its value lies outside the range a score can
// take. A field without a number reads as 0.
std::optional<int> ScoreValue(std::string_view field);

// The messages of one normalised, selected record of at least 20 fields, in the order of the
// checks: the presence of the codes, the presence letter, the scores the letter asks for, the
// track and test type codes, the honours; last, one message per score the document cannot carry
// because it lies outside the range of a score. No messages when the record is good. The
// document line is made apart (ExamLine), and only for a record without messages.
frame::RecordVerdict CheckExamRecord(const frame::ExportRecord& record);

}  // namespace exam_results
