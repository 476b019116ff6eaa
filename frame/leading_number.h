// The reading of a field as the number it begins with, as the school's software reads numeric
// fields: forgiving, never failing.
#pragma once

#include <string>
#include <string_view>

namespace frame {

// The number a text begins with. Blanks, tabs and line feeds are skipped wherever they stand;
// then an optional sign, digits, optionally a point and more digits, optionally an exponent
// (E or D, optional sign, digits). "&H" and "&O" start a hexadecimal or octal whole number.
// Reading stops at the first character that does not fit; no number at all gives 0. Only the
// point separates decimals: "7,5" gives 7 and "2009/2010" gives 2009.
double LeadingNumber(std::string_view text);

// The LeadingNumber of a text written in plain decimal: digits without leading zeros or
// blanks, "-" before a negative value, no decimal part for a whole number ("03" gives "3",
// "2A" gives "2", "-0" gives "0"). Whole numbers written with digits only keep every digit,
// however long. A value with a fraction is written with the Italian decimal comma ("7.25" gives
// "7,25"), and no value ever with an exponent. A value too large for a number ("1E400") cannot
// be written: RunFailure.
std::string LeadingNumberText(std::string_view text);

}  // namespace frame
