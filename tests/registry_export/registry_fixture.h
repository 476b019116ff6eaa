// Export lines for the registry tests: one complete, correct pupil record to start from, and
// the changes each test makes to it.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "export_text.h"

namespace registry_export::testing {

using FieldEdits = std::vector<std::pair<std::size_t, std::string>>;

// A correct pupil as the school's software exports it (mixed case, blanks around some
// values): every check passes and every value is written.
inline std::vector<std::string> GoodFields() {
  return {
      "TOIS05300P",        // 0 school code
      "2009",              // 1 school year
      "rssmra96c05l219k",  // 2 tax code
      "Rossi Mario",       // 3 pupil name
      " Rossi ",           // 4 surname
      "Mario",             // 5 first name
      "M",                 // 6 sex
      "05/03/1996",        // 7 birth date
      "L219",              // 8 birth municipality
      "",                  // 9 birth state
      "",                  // 10
      "Via Garibaldi 12",  // 11 residence address
      "L219",              // 12 residence municipality
      "10122",             // 13 postcode
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",            // 14 to 21
      "3",           // 22 class year
      "A",           // 23 section
      "",            // 24
      "",            // 25 movement kind
      "",            // 26 movement date
      "",            // 27 movement school
      "ISTRUZIONE",  // 28 obligation type
      "",            // 29 fulfilment
  };
}

// The 26 values the good record gives, before the run date.
inline std::vector<std::string> GoodValues() {
  return {"TOIS05300P", "RSSMRA96C05L219K",
          "ROSSI",      "MARIO",
          "M",          "19960305",
          "L219",       "",
          "100",        "VIA GARIBALDI 12",
          "L219",       "10122",
          "",           "",
          "",           "000000",
          "",           "",
          "",           "3",
          "A",          "I",
          "",           "",
          "",           ""};
}

inline std::vector<std::string> Edited(std::vector<std::string> fields, const FieldEdits& edits) {
  for (const auto& [index, value] : edits) fields.at(index) = value;
  return fields;
}

inline std::string GoodLine(const FieldEdits& edits = {}) {
  return frame::testing::TabJoined(Edited(GoodFields(), edits));
}

// Export lines joined by CR LF, the last one ended too.
inline std::string Export(const std::vector<std::string>& lines) {
  return frame::testing::CrLfLines(lines);
}

}  // namespace registry_export::testing
