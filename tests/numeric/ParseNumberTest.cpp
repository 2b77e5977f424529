/*
 * Checks ParseNumber against strtold in the "C" locale. ParseNumber reads the longest plain
 * decimal prefix after leading whitespace and gives 0 when there is none. Hex, inf and nan forms
 * are read as 0. Values above the extended range become infinite, those below it become zero with
 * the sign kept, and denormals survive. ExpectSameBits compares both value and sign bit, so -0 and
 * +0 count as different.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "numeric/TypyPod.h"

namespace bls::test {
namespace {

constexpr TFloat kInf = std::numeric_limits<TFloat>::infinity();

// The process runs in the "C" locale unless a test changes it, so strtold is
// the reference conversion here.
TFloat CReference(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// EXPECT_EQ alone treats -0 and +0 as equal, so the sign bit is compared separately.
void ExpectSameBits(TFloat actual, TFloat expected, const std::string& text) {
  EXPECT_EQ(actual, expected) << '"' << text << '"';
  EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << text << '"';
}

TEST(ParseNumber, ReadsTheLongestDecimalPrefix) {
  struct Case {
    const char* text;
    TFloat value;
  };
  // An exponent without digits is not part of the prefix, as "1e" and "1e+" show. A sign followed
  // by a blank reads nothing, as "- 5" shows.
  const Case cases[] = {
      {"12,5", 12},
      {"abc", 0},
      {"", 0},
      {"1e3", 1000},
      {"  -3.5e-2xyz", -0.035L},
      {".5", 0.5L},
      {"5.", 5},
      {"1e", 1},
      {"1e+", 1},
      {"+.e3", 0},
      {"1.5E2", 150},
      {"5e+3x", 5000},
      {"\t\n\v\f\r 7", 7},
      {"+5", 5},
      {"-.5", -0.5L},
      {"- 5", 0},
      {".", 0},
      {"-", 0},
      {"1e-2.5", 0.01L},
      {"0e99999", 0},
      {"00012", 12},
      {"3..5", 3},
      {"1 000", 1},
  };
  for (const Case& c : cases) ExpectSameBits(ParseNumber(c.text), c.value, c.text);
  // A negative zero keeps its sign.
  ExpectSameBits(ParseNumber("-0"), -0.0L, "-0");
}

TEST(ParseNumber, AcceptsNothingBeyondPlainDecimals) {
  for (const char* text : {"0x10", "0X1p3", "inf", "-inf", "nan", "infinity", "INF", "NaN(123)"}) {
    // The expected zero is positive, so "-inf" must not even give -0.
    ExpectSameBits(ParseNumber(text), 0, text);
  }
}

TEST(ParseNumber, BeyondTheExtendedRangeGivesWhatStrtoldGives) {
  // 1e4000 still lies inside the extended range (up to about 1.19e4932).
  ExpectSameBits(ParseNumber("1e4000"), CReference("1e4000"), "1e4000");
  EXPECT_TRUE(std::isfinite(ParseNumber("1e4000")));
  ExpectSameBits(ParseNumber("-1e-4000"), CReference("-1e-4000"), "-1e-4000");

  ExpectSameBits(ParseNumber("1e5000"), kInf, "1e5000");
  ExpectSameBits(ParseNumber("-1e5000"), -kInf, "-1e5000");
  ExpectSameBits(ParseNumber("1e-5000"), 0, "1e-5000");
  // Underflow to zero keeps the sign of the text.
  ExpectSameBits(ParseNumber("-1e-5000"), -0.0L, "-1e-5000");
  // An exponent too large for any integer type still gives infinity rather than a wrapped value.
  ExpectSameBits(ParseNumber("1e99999999999999999999"), kInf, "huge exponent");
  // Denormals: the range error of std::from_chars must not lose them.
  for (const char* text : {"1e-4940", "3.6e-4951", "2e-4951", "-1.5e-4935"}) {
    ExpectSameBits(ParseNumber(text), CReference(text), text);
    EXPECT_NE(ParseNumber(text), 0) << text;
  }
}

TEST(ParseNumber, TenThousandDigitsNeitherCrashNorLoseTheValue) {
  const std::string huge = "1" + std::string(9999, '0');
  // 10^9999 lies far above the extended range.
  ExpectSameBits(ParseNumber(huge), kInf, "1 and 9999 zeros");
  const std::string tiny = "0." + std::string(9998, '0') + "1";
  ExpectSameBits(ParseNumber(tiny), 0, "1e-9999 written out");
  std::string long123 = "1.";
  while (long123.size() < 10000) long123 += "234567890";
  // The trailing "x" is not part of the number, so the reference is given the text without it.
  ExpectSameBits(ParseNumber(long123 + "e3x"), CReference(long123 + "e3"), "10000 digits");
}

TEST(ParseNumber, RoundsCorrectlyLikeTheCLibrary) {
  std::vector<std::string> texts = {
      "0.1", "2.675", "1e23", "8.5", "6427.27186", "1.7976931348623157e308", "4.9406564584124654e-324",
      // 1 + 2^-64, exactly halfway between two extended values: ties to even.
      "1.0000000000000000000542101086242752217003726400434970855712890625",
      "1.0000000000000000000542101086242752217003726400434970855712890626",
      "1.1897314953572317650e4932",  // just below the largest extended value
  };
  std::uint64_t state = 12345;
  // Builds random decimals from the same LCG step: up to 17 digits from the shifted state, a point
  // at a position below their count, and an exponent from -40 to 40.
  for (int i = 0; i < 2000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::string digits = std::to_string(state >> 8);
    const int point = int(state % digits.size());
    const int exponent = int((state >> 40) % 81) - 40;
    texts.push_back(digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent));
  }
  for (const std::string& text : texts) ExpectSameBits(ParseNumber(text), CReference(text), text);
}

}  // namespace
}  // namespace bls::test
