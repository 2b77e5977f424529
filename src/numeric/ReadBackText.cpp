#include <charconv>
#include <cmath>

#include "numeric/ShortestText.h"

namespace bls {

namespace {

// The first text of `format` with 0, 1, 2, ... digits of precision that
// ParseNumber reads back as `value`; empty if none up to `most`.
std::string FirstReadingBack(TFloat value, std::chars_format format, int first, int most) {
  char buffer[128];
  for (int precision = first; precision <= most; ++precision) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc()) break;
    std::string text(buffer, result.ptr);
    if (ParseNumber(text) == value) return text;
  }
  return {};
}

}  // namespace

std::string ReadBackText(TFloat value) {
  // Plain decimals for the values people type (a constant of 70 GPa reads
  // "70", not "7e+01"); 21 significant digits always suffice for the 64-bit
  // mantissa, and a few more cover the decimals of small values.
  const TFloat size = std::fabs(value);
  if (size == 0 || (size >= static_cast<TFloat>(1e-4) && size < static_cast<TFloat>(1e16))) {
    const std::string fixed = FirstReadingBack(value, std::chars_format::fixed, 0, 40);
    if (!fixed.empty()) return fixed;
  }
  const std::string general = FirstReadingBack(value, std::chars_format::general, 1, 40);
  if (!general.empty()) return general;
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace bls
