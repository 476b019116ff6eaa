#include "leading_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "run_failure.h"

namespace frame {
namespace {

bool IsSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The parts of a leading number as written, before any arithmetic.
struct NumberParts {
  bool negative = false;
  std::string wholeDigits;
  std::string fractionDigits;
  std::string exponent;  // with its sign, digits only otherwise; empty when absent
  bool radix = false;    // &H or &O form, value in radixValue
  double radixValue = 0;
};

// Reads characters, skipping blanks, tabs and line feeds wherever they stand.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  char Peek() {
    while (pos_ < text_.size() && IsSkipped(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void Next() { ++pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int DigitValue(char c, int base) {
  int value = -1;
  if (IsDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

NumberParts Parse(std::string_view text) {
  NumberParts parts;
  Cursor cursor(text);
  if (cursor.Peek() == '&') {
    cursor.Next();
    const char kind = cursor.Peek();
    const int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
    if (base == 0) return parts;
    cursor.Next();
    parts.radix = true;
    for (int digit; (digit = DigitValue(cursor.Peek(), base)) >= 0;) {
      parts.radixValue = parts.radixValue * base + digit;
      cursor.Next();
    }
    return parts;
  }
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    parts.negative = cursor.Peek() == '-';
    cursor.Next();
  }
  while (IsDigit(cursor.Peek())) {
    parts.wholeDigits += cursor.Peek();
    cursor.Next();
  }
  if (cursor.Peek() == '.') {
    cursor.Next();
    while (IsDigit(cursor.Peek())) {
      parts.fractionDigits += cursor.Peek();
      cursor.Next();
    }
  }
  if (parts.wholeDigits.empty() && parts.fractionDigits.empty()) return NumberParts{};
  const char marker = cursor.Peek();
  if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
    cursor.Next();
    std::string exponent;
    if (cursor.Peek() == '+' || cursor.Peek() == '-') {
      exponent += cursor.Peek();
      cursor.Next();
    }
    std::string digits;
    while (IsDigit(cursor.Peek())) {
      digits += cursor.Peek();
      cursor.Next();
    }
    if (!digits.empty()) parts.exponent = exponent + digits;
  }
  return parts;
}

double ValueOf(const NumberParts& parts) {
  if (parts.radix) return parts.radixValue;
  if (parts.wholeDigits.empty() && parts.fractionDigits.empty()) return 0;
  std::string literal = parts.wholeDigits.empty() ? "0" : parts.wholeDigits;
  if (!parts.fractionDigits.empty()) literal += "." + parts.fractionDigits;
  if (!parts.exponent.empty()) literal += "e" + parts.exponent;
  double value = 0;
  const auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Only the exponent can take a value out of range: a huge one, or a tiny one.
    const bool tiny = !parts.exponent.empty() && parts.exponent.front() == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return parts.negative ? -value : value;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The usual field read directly: an optional sign and at most 15 digits with at most one point
// among them, ended by the end of the text or by a character that cannot go on with the number.
// Anything else (a blank, tab or line feed to skip, an exponent, the & forms, more digits)
// goes to the full reading. Fifteen digits and a power of ten up to 1e15 are exact doubles, so
// their one division rounds exactly as reading the decimal text does.
std::optional<double> PlainLeadingNumber(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      if (++digits > 15) return std::nullopt;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++fractionDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (pos < text.size()) {
    const char next = text[pos];
    if (IsSkipped(next) || next == 'E' || next == 'e' || next == 'D' || next == 'd') {
      return std::nullopt;
    }
  }
  double value = static_cast<double>(mantissa);
  if (fractionDigits > 0) value /= kPowersOfTen[fractionDigits];
  return negative ? -value : value;
}

// The usual whole-number field written directly: an optional sign and digits, ended by the
// end of the text or by a character that cannot go on with the number. Anything else (a blank,
// tab or line feed to skip, a point, an exponent, the & forms, no digits) goes to the full
// reading and gives false, leaving `out` as it was. The digits are the text, without its
// leading zeros.
bool AppendPlainWholeNumberText(std::string& out, std::string_view text) {
  const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
  const std::optional<std::string_view> digits = PlainWholeNumberText(text.substr(hasSign));
  if (!digits) return false;
  if (hasSign && text.front() == '-' && *digits != "0") out += '-';
  out.append(*digits);
  return true;
}

// The reading of any other text, for the rare field the plain form does not cover.
std::string FullLeadingNumberText(std::string_view text) {
  const NumberParts parts = Parse(text);
  const bool plainWhole = !parts.radix && parts.exponent.empty() &&
                          parts.fractionDigits.find_first_not_of('0') == std::string::npos;
  if (plainWhole) {
    const std::size_t first = parts.wholeDigits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    return (parts.negative ? "-" : "") + parts.wholeDigits.substr(first);
  }
  const double value = ValueOf(parts);
  if (value == 0) return "0";
  if (!std::isfinite(value)) {
    // Beyond what a number can hold: no digits would be the truth, so the run ends here.
    throw RunFailure(FailureKind::kInvalidData, std::string(text),
                     "Il valore '" + std::string(text.substr(0, 60)) +
                         "' \xE8 un numero troppo grande per essere scritto nel documento.");
  }
  // Plain decimal digits, never an exponent: the shortest digits that read back as the value.
  char buffer[2048];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string written(buffer, result.ptr);
  for (char& c : written) {
    if (c == '.') c = ',';
  }
  return written;
}

}  // namespace

std::optional<std::string_view> PlainWholeNumberText(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == 0) return std::nullopt;
  if (end < text.size()) {
    // Blanks are passed over and the number goes on after them; a point or an exponent makes
    // it more than its digits.
    const char next = text[end];
    if (IsSkipped(next) || next == '.' || next == 'E' || next == 'e' || next == 'D' ||
        next == 'd') {
      return std::nullopt;
    }
  }
  std::size_t first = 0;
  while (first < end && text[first] == '0') ++first;
  if (first == end) return "0";
  return text.substr(first, end - first);
}

double LeadingNumber(std::string_view text) {
  if (text.empty()) return 0;  // an empty field, the most common text without a number
  if (const std::optional<double> plain = PlainLeadingNumber(text)) return *plain;
  return ValueOf(Parse(text));
}

std::string LeadingNumberText(std::string_view text) {
  std::string written;
  if (AppendPlainWholeNumberText(written, text)) return written;
  return FullLeadingNumberText(text);
}

}  // namespace frame
