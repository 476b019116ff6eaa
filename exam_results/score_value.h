// Scores are whole numbers between -32768 and 32767 in the results document. A score field is
// read as the number it begins with and rounded to a whole number, a half going to the even
// neighbour (8.5 gives 8, 9.5 gives 10).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exam_results {

inline constexpr int kLowestScore = -32768;
inline constexpr int kHighestScore = 32767;

// The score a field stands for, or nothing when its value lies outside the range a score can
// take. A field without a number reads as 0.
std::optional<int> ScoreValue(std::string_view field);

// The score written in the document: decimal digits, "-" before a negative value. A field out
// of range never reaches the document (its record carries a message); it is written as it
// stands so that the text is still defined.
std::string ScoreText(std::string_view field);

}  // namespace exam_results
