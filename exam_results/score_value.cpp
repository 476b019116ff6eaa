#include "score_value.h"

#include <cmath>

#include "leading_number.h"

namespace exam_results {
namespace {

// Rounds to the nearest whole number; an exact half goes to the even one.
double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

}  // namespace

std::optional<int> ScoreValue(std::string_view field) {
  const double number = frame::LeadingNumber(field);
  // Far outside the range (an infinite value included) there is nothing to round.
  if (!(number > kLowestScore - 1 && number < kHighestScore + 1)) return std::nullopt;
  const double rounded = RoundHalfToEven(number);
  if (rounded < kLowestScore || rounded > kHighestScore) return std::nullopt;
  return static_cast<int>(rounded);
}

std::string ScoreText(std::string_view field) {
  const std::optional<int> score = ScoreValue(field);
  return score ? std::to_string(*score) : std::string(field);
}

}  // namespace exam_results
