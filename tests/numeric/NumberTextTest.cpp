/*
 * Checks FormatSignificant against printf's %g, and FormatFixed's fixed-point text of value times
 * factor. Hand-picked cases pin rounding, signed zero and non-finite spellings: lower case from
 * FormatSignificant, upper case from FormatFixed. Random sweeps from a seeded generator then
 * compare both functions with snprintf across many magnitudes. FormatFixed first rounds to 18
 * significant digits and then rounds ties away from zero. It drops the minus from a text made only
 * of zeros, and switches to scientific form once the integer part needs 19 digits. FormatComplex
 * applies FormatFixed to each part and joins them with the imaginary part's sign and "j".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "numeric/TypyPod.h"

namespace bls::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FormatSignificant, WritesLikePercentG) {
  // 0.6 * 168 and 1.4 * 168 carry binary rounding error, yet at four digits they must print as the
  // short decimals.
  EXPECT_EQ(FormatSignificant(0.6 * 168, 4), "100.8");
  EXPECT_EQ(FormatSignificant(1.4 * 168, 4), "235.2");
  EXPECT_EQ(FormatSignificant(164, 4), "164");
  EXPECT_EQ(FormatSignificant(3000, 10), "3000");
  EXPECT_EQ(FormatSignificant(496, 4), "496");
  EXPECT_EQ(FormatSignificant(694.4, 4), "694.4");
  EXPECT_EQ(FormatSignificant(109.5, 4), "109.5");
  EXPECT_EQ(FormatSignificant(972.16, 4), "972.2");
  EXPECT_EQ(FormatSignificant(12346, 4), "1.235e+04");
  // At four digits 9999.6 rounds to 1.000e4, and exponent 4 is not below precision 4, so the
  // scientific form is used with its zeros trimmed.
  EXPECT_EQ(FormatSignificant(9999.6, 4), "1e+04");  // the exponent of the rounded value decides
  EXPECT_EQ(FormatSignificant(0.0001234, 4), "0.0001234");
  // %g keeps the fixed form down to exponent -4: 1.234e-4 stays fixed, while 1.234e-5 turns
  // scientific.
  EXPECT_EQ(FormatSignificant(0.00001234, 4), "1.234e-05");
  EXPECT_EQ(FormatSignificant(-2.5e-300, 3), "-2.5e-300");
  EXPECT_EQ(FormatSignificant(0, 5), "0");
  EXPECT_EQ(FormatSignificant(-0.0, 5), "-0");
  EXPECT_EQ(FormatSignificant(kInf, 4), "inf");
  EXPECT_EQ(FormatSignificant(-kInf, 4), "-inf");
  EXPECT_EQ(FormatSignificant(std::numeric_limits<double>::quiet_NaN(), 4), "nan");
}

// A small deterministic generator, so that failures reproduce.
class Lcg {
 public:
  std::uint64_t Next() {
    // Unsigned arithmetic wraps the state modulo 2^64; shifting right by 11 keeps the top 53 bits.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return state_ >> 11;
  }
  // A 53-bit integer divided by 2^53 lies in [0, 1) and converts to double exactly.
  double Unit() { return double(Next()) / double(1ULL << 53); }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

TEST(FormatSignificant, AgreesWithTheCLibraryForEveryDigitCount) {
  Lcg random;
  for (int i = 0; i < 3000; ++i) {
    // Values lie in (-0.5, 0.5) scaled by 10^k, with k from -20 to 19.
    const double value = (random.Unit() - 0.5) * std::pow(10.0, int(random.Next() % 40) - 20);
    for (const int digits : {1, 3, 4, 5, 10, 17}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*g", digits, value);
      ASSERT_EQ(FormatSignificant(value, digits), expected) << "value " << value << " digits " << digits;
    }
  }
}

TEST(FormatFixed, RoundsToTheRequestedDecimals) {
  EXPECT_EQ(FormatFixed(6427.27186L, 1, 1), "6427.3");
  EXPECT_EQ(FormatFixed(-3.5L, 1, 10), "-3.5000000000");
  // The second argument multiplies the value: 1.5 * 2 = 3, written with one decimal.
  EXPECT_EQ(FormatFixed(1.5L, 2, 1), "3.0");  // value times factor
  EXPECT_EQ(FormatFixed(0.96L, 1, 1), "1.0");
  EXPECT_EQ(FormatFixed(9.96L, 1, 1), "10.0");
  EXPECT_EQ(FormatFixed(0.06L, 1, 1), "0.1");
  EXPECT_EQ(FormatFixed(0.004L, 1, 1), "0.0");
  // printf would give "-0.0" here; FormatFixed drops the minus.
  EXPECT_EQ(FormatFixed(-0.004L, 1, 1), "0.0");  // no minus on a text of zeros
  EXPECT_EQ(FormatFixed(-0.0L, 1, 2), "0.00");
  EXPECT_EQ(FormatFixed(0, 1, 0), "0");
  EXPECT_EQ(FormatFixed(1234.5L, 1, 0), "1235");
}

TEST(FormatFixed, DecimalTiesRoundAwayFromZero) {
  EXPECT_EQ(FormatFixed(2.5L, 1, 0), "3");
  EXPECT_EQ(FormatFixed(-2.5L, 1, 0), "-3");
  EXPECT_EQ(FormatFixed(0.125L, 1, 2), "0.13");
  EXPECT_EQ(FormatFixed(2850.25L, 1, 1), "2850.3");
  // Just below 0.25, but 0.250000000000000000 at 18 significant digits, which
  // is then a tie at one decimal.
  EXPECT_EQ(FormatFixed(std::nextafter(0.25L, 0.0L), 1, 1), "0.3");
}

TEST(FormatFixed, KeepsEighteenSignificantDigits) {
  // 123456789.123456789 already uses 18 significant digits, so the remaining decimals are zeros.
  EXPECT_EQ(FormatFixed(123456789.123456789123L, 1, 15), "123456789.123456789000000");
  EXPECT_EQ(FormatFixed(123456789012345678.0L, 1, 2), "123456789012345678.00");
  EXPECT_EQ(FormatFixed(1.25e-20L, 1, 25), "0.0000000000000000000125000");
  // A 19-digit integer part switches to the scientific form.
  EXPECT_EQ(FormatFixed(1234567890123456789.0L, 1, 1), "1.23456789012345679e+18");
  // Rounding to 18 digits gives 1e18, whose integer part has 19 digits, so the scientific form is
  // used.
  EXPECT_EQ(FormatFixed(999999999999999999.75L, 1, 1), "1e+18");
  EXPECT_EQ(FormatFixed(1.234567890123456789e62L, 1, 10), "1.23456789012345679e+62");
  EXPECT_EQ(FormatFixed(-2.5e70L, 1, 10), "-2.5e+70");
}

TEST(FormatFixed, NonFiniteValues) {
  const TFloat inf = std::numeric_limits<TFloat>::infinity();
  EXPECT_EQ(FormatFixed(inf, 1, 1), "INF");
  EXPECT_EQ(FormatFixed(-inf, 1, 1), "-INF");
  EXPECT_EQ(FormatFixed(std::numeric_limits<TFloat>::quiet_NaN(), 1, 1), "NAN");
  // 1e4000 squared exceeds the extended range, so the product is infinite.
  EXPECT_EQ(FormatFixed(1e4000L, 1e4000L, 1), "INF");  // the product overflows
}

TEST(FormatFixed, AgreesWithTheCLibraryAwayFromTies) {
  // With at most 12 significant digits asked for, rounding first to 18 digits
  // cannot change the result, and random values are never decimal ties.
  Lcg random;
  for (int i = 0; i < 3000; ++i) {
    // Magnitudes run from 10^-4 to 10^4, keeping at most 12 significant digits within reach.
    const TFloat value = TFloat(random.Unit() - 0.5) * std::pow(10.0L, int(random.Next() % 9) - 4);
    for (const int decimals : {0, 1, 6}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*Lf", decimals, value);
      std::string text = expected;
      // Applies FormatFixed's rule to the reference: a text of only '-', '0' and '.' loses its
      // minus.
      if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
      ASSERT_EQ(FormatFixed(value, 1, decimals), text) << "decimals " << decimals;
    }
  }
}

TEST(FormatComplex, JoinsTheTwoPartsWithTheSignOfTheImaginaryPart) {
  const TFloat nan = std::numeric_limits<TFloat>::quiet_NaN();
  EXPECT_EQ(FormatComplex({-3.5L, 0}, 1, 10), "-3.5000000000  + j 0.0000000000");
  EXPECT_EQ(FormatComplex({1.5L, -2.25L}, 1, 2), "1.50  - j 2.25");
  // A negative zero imaginary part is joined with a plus, while the NaN on the next line gets a
  // minus.
  EXPECT_EQ(FormatComplex({1, -0.0L}, 1, 1), "1.0  + j 0.0");
  EXPECT_EQ(FormatComplex({0, nan}, 1, 2), "0.00  - j NAN");
  EXPECT_EQ(FormatComplex({1.25e62L, -3.5e61L}, 1, 10), "1.25e+62  - j 3.5e+61");
  // The factor 4 scales both parts before formatting.
  EXPECT_EQ(FormatComplex({0.5L, 0.25L}, 4, 1), "2.0  + j 1.0");
}

}  // namespace
}  // namespace bls::test
