#include "io/NumberFields.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace bls {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?
bool IsDecimal(std::string_view t) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i - start;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// The longest text ExactText writes has 29 characters; a longer "exact" text
// was not written by it, and strtold would spend time on its digits.
constexpr std::size_t kMaxExactText = 64;

}  // namespace

std::string ShortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

std::string ExactText(TFloat value) {
  char buffer[80];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

DecimalStatus ParseStrictDecimal(std::string_view text, double& value) {
  if (!IsDecimal(text)) return DecimalStatus::NotANumber;
  // from_chars takes no plus sign.
  const std::size_t skip = text.front() == '+' ? 1 : 0;
  const char* first = text.data() + skip;
  const char* last = text.data() + text.size();
  double parsed = 0;
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error == std::errc::result_out_of_range || !std::isfinite(parsed)) return DecimalStatus::OutOfRange;
  if (error != std::errc() || end != last) return DecimalStatus::NotANumber;
  value = parsed;
  return DecimalStatus::Ok;
}

std::optional<TFloat> ParseExactText(std::string_view text) {
  if (text == "inf") return HUGE_VALL;
  if (text == "-inf") return -HUGE_VALL;
  if (text == "nan") return std::nanl("");
  if (text == "-nan") return -std::nanl("");
  if (text.size() > kMaxExactText || !IsDecimal(text)) return std::nullopt;
  // strtold in the C locale: correctly rounded, subnormal values included,
  // which from_chars of this library refuses. The explicit locale keeps a
  // decimal-comma environment out.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const TFloat value = strtold_l(copy.c_str(), &end, cLocale);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
  return value;
}

}  // namespace bls
