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

// Scientific or general text of an extended value: `precision` digits, a
// sign, a point and an exponent of at most four digits.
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

// The 18 significant digits of x (rounded to nearest) and the decimal
// exponent of the first one: 6427.27186 -> "642727186000000000", 3.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

DecimalDigits EighteenDigits(TFloat x) {
  const std::string scientific = ToChars(x, std::chars_format::scientific, kFixedPrecision - 1);
  DecimalDigits result;
  for (const char c : scientific.substr(0, scientific.find('e'))) {
    if (c >= '0' && c <= '9') result.digits += c;
  }
  result.exponent = ScientificExponent(scientific);
  return result;
}

// Keeps the first `keep` digits, rounding half away from zero on the decimal
// digit that follows; a carry out of the first digit raises the exponent.
void RoundDigits(DecimalDigits& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {  // the value lies below half a unit of the last place
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
    d.digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  }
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

// The platform's conversion first rounds x to 18 significant digits, then
// rounds that decimal string to `decimals` places (a tie there goes away from
// zero, so 2.5 with no decimals gives "3"). Places beyond the 18th significant
// digit are zeros. A text whose digits are all zero carries no minus sign.
std::string FormatFixed(TFloat value, TFloat factor, int decimals) {
  const TFloat x = value * factor;
  if (!std::isfinite(x)) return NonFiniteText(x);
  if (decimals < 0) decimals = 0;

  DecimalDigits d = EighteenDigits(x);
  if (d.exponent >= kFixedPrecision) return LongIntegerText(x);
  RoundDigits(d, d.exponent + 1 + decimals);
  if (d.digits.empty()) d.exponent = 0;  // rounded to zero

  // Digit at decimal place p (10^p), zero outside the kept digits.
  const auto digitAt = [&d](int p) {
    const int index = d.exponent - p;
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)]
                                                                   : '0';
  };
  std::string body;
  for (int p = d.exponent > 0 ? d.exponent : 0; p >= -decimals; --p) {
    if (p == -1) body += '.';
    body += digitAt(p);
  }
  const bool allZero = d.digits.find_first_not_of('0') == std::string::npos;
  return (std::signbit(x) && !allZero ? "-" : "") + body;
}

std::string FormatComplex(TZespol z, TFloat factor, int decimals) {
  // A NaN imaginary part fails b >= 0 and is written with a minus.
  const char* const sign = z.im >= 0 ? "  + " : "  - ";
  return FormatFixed(z.re, factor, decimals) + sign + "j" + " " +
         FormatFixed(std::fabs(z.im), factor, decimals);
}

}  // namespace bls
