// The random source of the export generator and the pupils it draws: plausible Italian names
// (Windows-1252, as the office typed them), birth dates that exist, tax codes of 16 characters
// built the usual way, municipality and foreign-state codes, addresses and classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace bench {

// A seeded random source with the few draws the generator needs. The draws are made from the
// engine's raw output, so a seed gives the same export with any standard library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}

  // A whole number from 0 to n - 1.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
  // True once in about `one_in` draws.
  bool OneIn(std::size_t one_in) { return Below(one_in) == 0; }
  std::string_view Pick(std::span<const std::string_view> choices) {
    return choices[Below(choices.size())];
  }
  std::string Digits(std::size_t count);

 private:
  std::mt19937_64 engine_;
};

struct BirthDate {
  int day = 1;
  int month = 1;
  int year = 2000;
};

struct Pupil {
  std::string surname;    // mixed case, as typed: "D'Angelo", "Cant\xF9"
  std::string firstName;  // "Niccol\xF2"
  std::string sex;        // "M" or "F"
  BirthDate birth;
  std::string birthMunicipality;      // "L219"; empty for a pupil born abroad
  std::string birthState;             // "Z404" for a pupil born abroad, else empty
  std::string taxCode;                // 16 characters
  std::string address;                // "Via Garibaldi 12"; sometimes with commas or double blanks
  std::string residenceMunicipality;  // "L219"
  std::string province;               // "TO"
  std::string postcode;               // 5 digits
  int classYear = 1;                  // 1 to 5
  std::string section;                // "A" to "F"
};

// A pupil born in the given years.
Pupil DrawPupil(Draw& draw, int firstBirthYear, int lastBirthYear);

// "05/03/1996", or "5/3/1996" when not padded.
std::string DayMonthYear(const BirthDate& date, bool padded);
// A date that a day-month-year reading refuses: a day the month lacks, or a month 13.
std::string ImpossibleDate(Draw& draw);

}  // namespace bench
