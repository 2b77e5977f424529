// Basic types of the numeric library: the extended-precision real, the complex
// number, the message sinks and the number-to-text conversions.
#pragma once

#include <string>

namespace bls {

// Extended precision: on x86-64 the 80-bit x87 format with a 64-bit mantissa.
// Every computation of the tool runs in it unless a comment says otherwise.
using TFloat = long double;

// A complex number of two extended reals.
struct TZespol {
  TFloat re = 0;
  TFloat im = 0;
};

inline TZespol operator+(TZespol a, TZespol b) { return {a.re + b.re, a.im + b.im}; }
inline TZespol operator-(TZespol a, TZespol b) { return {a.re - b.re, a.im - b.im}; }
// Written out (not std::complex) so that the order of operations is fixed:
// re = a.re*b.re - a.im*b.im, im = a.re*b.im + a.im*b.re.
inline TZespol operator*(TZespol a, TZespol b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline bool operator==(TZespol a, TZespol b) { return a.re == b.re && a.im == b.im; }

// The library's message sink: an object with one operation that shows a
// message. The window installs one that shows a modal box.
class KomunikatAbstrakcyjny {
 public:
  virtual ~KomunikatAbstrakcyjny() = default;
  // Shows text under caption; the returned box result is not read by anyone.
  virtual int Show(const std::string& text, const std::string& caption) = 0;
};

// The process-wide current sink. At start-up it points at a sink that prints
// to standard error; the window points it at its modal-box sink.
KomunikatAbstrakcyjny* CurrentSink();
void SetCurrentSink(KomunikatAbstrakcyjny* sink);

// Digit counts of the significant-digits conversion, fixed for the whole run.
inline constexpr int DigitsPrecise = 10;
inline constexpr int DigitsRangeLabel = 4;
inline constexpr int DigitsConstant = 4;
inline constexpr int DigitsCorrelator = 10;
inline constexpr int DigitsShort = 3;
inline constexpr int DigitsAxis = 5;

// %.<digits>g of the value (the caller narrows extended values to double
// first); always a point as decimal separator, whatever the process locale.
std::string FormatSignificant(double value, int digits);

// Fixed-point text of value * factor (extended) with `decimals` digits after
// the point, rounded to nearest; a value whose integer part needs more than
// 18 digits is written in scientific form with up to 18 significant digits.
std::string FormatFixed(TFloat value, TFloat factor, int decimals);

// re + ("  + " or "  - ") + "j" + " " + |im|, both parts by FormatFixed.
std::string FormatComplex(TZespol z, TFloat factor, int decimals);

// Text to number, the convention of every numeric edit: leading blanks, an
// optional sign, digits with an optional point, an optional exponent; the
// conversion stops at the first character that cannot continue the number;
// no number at all gives 0. Hex, "inf", "nan" and commas are not numbers.
// An exponent beyond the extended range gives infinity or 0, as strtold would.
// Independent of the process locale.
TFloat ParseNumber(const std::string& text);

}  // namespace bls
