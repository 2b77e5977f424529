// Number to text for every display of the tool. All conversions go through
// std::to_chars, which is defined as the "C" locale: a Qt application sets the
// process locale from the environment, and a comma must never appear here.
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "numeric/TypyPod.h"

namespace bls {

namespace {

// The platform's fixed-point conversion keeps at most this many significant
// digits; a longer integer part switches to the scientific form.
constexpr int kFixedPrecision = 18;

// Room for any text of this file: a fixed text has at most 19 integer digits
// here (anything longer is written in scientific form) and `precision`
// decimals; an extended exponent has at most four digits.
std::string ToChars(TFloat value, std::chars_format format, int precision) {
  std::string buffer(static_cast<std::size_t>(precision) + 64, '\0');
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
  return buffer;
}

// The decimal exponent of a scientific text ("1.5e+62" -> 62).
int ScientificExponent(const std::string& text) {
  std::size_t at = text.find('e') + 1;
  const bool negative = text[at] == '-';
  if (text[at] == '+' || text[at] == '-') ++at;
  int exponent = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), exponent);
  return negative ? -exponent : exponent;
}

// Scientific form of a value whose integer part exceeds 18 digits: the
// %.18Lg text, i.e. up to 18 significant digits with trailing zeros removed
// and an exponent of at least two digits, e.g. "1.23456789012345679e+62".
std::string LongIntegerText(TFloat value) {
  return ToChars(value, std::chars_format::general, kFixedPrecision);
}

std::string NonFiniteText(TFloat value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Length of the integer part of a fixed text ("-123.45" -> 3).
std::size_t IntegerDigits(const std::string& text) {
  const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  const std::size_t point = text.find('.');
  return (point == std::string::npos ? text.size() : point) - start;
}

}  // namespace

std::string FormatSignificant(double value, int digits) {
  // A double has at most 767 significant decimal digits and %g drops trailing
  // zeros, so any precision beyond that writes the same text; the cap bounds
  // the buffer. The longest text (a denormal in full) stays below 800 chars.
  constexpr int kMaxUsefulDigits = 800;
  if (digits > kMaxUsefulDigits) digits = kMaxUsefulDigits;
  char buffer[kMaxUsefulDigits + 64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return std::string(buffer, result.ptr);
}

std::string FormatFixed(TFloat value, TFloat factor, int decimals) {
  const TFloat x = value * factor;
  if (!std::isfinite(x)) return NonFiniteText(x);
  if (decimals < 0) decimals = 0;

  // The decimal exponent of x after rounding to 18 significant digits.
  const std::string scientific = ToChars(x, std::chars_format::scientific, kFixedPrecision - 1);
  const int exponent = ScientificExponent(scientific);
  if (exponent >= kFixedPrecision) return LongIntegerText(x);

  if (exponent + 1 + decimals <= kFixedPrecision) {
    // All requested digits lie within the 18 significant ones: one correctly
    // rounded fixed conversion. Rounding may carry into a 19th integer digit.
    std::string fixed = ToChars(x, std::chars_format::fixed, decimals);
    if (IntegerDigits(fixed) > static_cast<std::size_t>(kFixedPrecision)) return LongIntegerText(x);
    return fixed;
  }

  // More digits requested than the 18 significant ones: the rounded 18 digits
  // are laid out at their places and the remaining decimals are zeros.
  std::string digits;
  for (char c : scientific.substr(0, scientific.find('e'))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::string text = std::signbit(x) ? "-" : "";
  std::string integerPart;
  std::string fraction;
  if (exponent >= 0) {
    integerPart = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    integerPart = "0";
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  text += integerPart;
  if (decimals > 0) text += "." + fraction;
  return text;
}

std::string FormatComplex(TZespol z, TFloat factor, int decimals) {
  // A NaN imaginary part fails b >= 0 and is written with a minus.
  const char* const sign = z.im >= 0 ? "  + " : "  - ";
  return FormatFixed(z.re, factor, decimals) + sign + "j" + " " +
         FormatFixed(std::fabs(z.im), factor, decimals);
}

}  // namespace bls
