// The checks of a selected exam record, and the reading of a score they rely on. A record with
// at least one message is reported to the operator and left out of the results document.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exam_record.h"
#include "export_reader.h"

namespace exam_results {

// Scores are whole numbers between -32768 and 32767 in the results document. A score field is
// read as the number it begins with and rounded to a whole number, a half going to the even
// neighbour (8.5 gives 8, 9.5 gives 10).
inline constexpr int kLowestScore = -32768;
inline constexpr int kHighestScore = 32767;

// The score a field stands for, or nothing when its value lies outside the range a score can
// take. A field without a number reads as 0.
std::optional<int> ScoreValue(std::string_view field);

// The scores of a record's score fields, each field read once: the checks and the document line
// both need them. values[i] is the ScoreValue of the field kScoreFields[i].
struct ExamScores {
  std::array<std::optional<int>, kScoreFields.size()> values;

  // The score of one of the score fields.
  std::optional<int> Of(ExamField field) const {
    std::size_t position = 0;
    while (position < kScoreFields.size() && kScoreFields[position] != field) ++position;
    return values.at(position);
  }
};

// The scores of a record of at least 20 fields, whatever its presence letter.
ExamScores ReadExamScores(const ExamFields& fields);
ExamScores ReadExamScores(const frame::ExportRecord& record);

// The messages of one normalised, selected record of at least 20 fields, joined by CR LF in the
// order of the checks: the presence of the codes, the presence letter, the scores the letter
// asks for, the track and test type codes, the honours; last, one message per score the
// document cannot carry because it lies outside the range of a score. Empty when the record is
// good.
std::string CheckExamRecord(const frame::ExportRecord& record);
// The same into `messages`, which is emptied first, from the record's scores as ReadExamScores
// gives them. A run keeps one buffer for all its records, so a good record allocates nothing.
void CheckExamRecordInto(const ExamFields& fields, const ExamScores& scores, std::string& messages);
void CheckExamRecordInto(const frame::ExportRecord& record, const ExamScores& scores,
                         std::string& messages);

}  // namespace exam_results
