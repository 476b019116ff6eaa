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

}  // namespace

double LeadingNumber(std::string_view text) {
  return ValueOf(Parse(text));
}

std::string LeadingNumberText(std::string_view text) {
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

}  // namespace frame
