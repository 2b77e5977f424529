// Text to number for every numeric edit: the C library's decimal convention
// (blanks, sign, digits, point, exponent), but nothing beyond it (no hex, no
// "inf"/"nan", no comma) and independent of the process locale.
#include <locale.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>

#include "numeric/TypyPod.h"

namespace bls {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks of the "C" locale's isspace.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::size_t SkipDigits(const std::string& text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Beyond the extended range std::from_chars reports the range error without a
// value, whereas an edit must read what strtold gives there: +-infinity on
// overflow, 0 or the denormal on underflow. strtold_l with the "C" locale is
// that conversion without the process locale.
TFloat OutOfRangeValue(const std::string& number) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtold_l(number.c_str(), nullptr, cLocale);
}

}  // namespace

TFloat ParseNumber(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;

  const std::size_t start = at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t mantissa = at;

  const std::size_t integerEnd = SkipDigits(text, at);
  std::size_t end = integerEnd;
  bool anyDigit = integerEnd > mantissa;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, end + 1);
    anyDigit = anyDigit || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!anyDigit) return 0;

  // The exponent belongs to the number only with at least one digit.
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const std::size_t exponentEnd = SkipDigits(text, e);
    if (exponentEnd > e) end = exponentEnd;
  }

  // std::from_chars takes a minus but no plus; the prefix is known to be a
  // plain decimal number, so neither hex nor inf/nan can be read from it.
  const char* const first = text.data() + (negative ? start : mantissa);
  const char* const last = text.data() + end;
  TFloat value = 0;
  const std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) return OutOfRangeValue(std::string(first, last));
  return value;
}

}  // namespace bls
