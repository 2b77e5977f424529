/*
 * Tests the number texts of the io layer. ExactText and ParseExactText carry 80-bit extended
 * values through text bit for bit, and the parser takes only the forms ExactText writes.
 * ParseStrictDecimal accepts a field only when the whole text is one decimal number, and it
 * reports an overflowing magnitude apart from a bad text. ShortestText writes a double in the
 * fewest digits that read back the same. A last test switches to a decimal-comma locale and checks
 * that none of these follows it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "io/NumberFields.h"

namespace bls::test {
namespace {

// Compares only the ten bytes that hold the 80-bit value. The bytes that pad TFloat to its full
// size are left out, since they may hold anything.
bool SameBits(TFloat a, TFloat b) { return std::memcmp(&a, &b, 10) == 0; }

// Builds an 80-bit value from its fields: sign, biased exponent, mantissa
// with its explicit integer bit (set for normal numbers, clear for
// subnormal ones, as the format requires).
TFloat Extended(bool negative, unsigned exponent, std::uint64_t mantissa) {
  // Zeroed first, so the padding bytes past the tenth are defined.
  unsigned char raw[sizeof(TFloat)] = {};
  // On a little-endian machine this puts the 64-bit mantissa, integer bit included, into bytes 0
  // to 7.
  std::memcpy(raw, &mantissa, 8);
  // Sign bit over a 15-bit biased exponent. For example, Extended(false, 0x3FFF, 1 << 63) is 1.0,
  // since the bias is 16383.
  const unsigned top = exponent | (negative ? 0x8000u : 0u);
  raw[8] = static_cast<unsigned char>(top & 0xFF);
  raw[9] = static_cast<unsigned char>(top >> 8);
  TFloat value;
  std::memcpy(&value, raw, sizeof value);
  return value;
}

TEST(ExactText, ReadsBackBitForBitInAtMost29Characters) {
  std::mt19937_64 random(20240611);
  std::vector<TFloat> values = {0.0L,
                                -0.0L,
                                0.4L,
                                static_cast<TFloat>(0.4),  // the slider range: a double widened
                                40 * static_cast<TFloat>(0.0174527777777777778),
                                LDBL_MAX,
                                -LDBL_MAX,
                                LDBL_MIN,
                                LDBL_TRUE_MIN,
                                std::nextafter(LDBL_MIN, 0.0L),  // the largest subnormal
                                1 + LDBL_EPSILON};
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    // Taking % 0x7FFF gives exponents 0 to 0x7FFE. 0x7FFF, the exponent of infinity and NaN, is
    // left to the next test.
    const auto exponent = static_cast<unsigned>(random() % 0x7FFF);  // every finite exponent
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    // Exponent 0 gets a clear integer bit (zero or subnormal) and every other exponent gets a set
    // one. This keeps to the encodings the format requires. The lowest random bit picks the sign.
    values.push_back(Extended(bits & 1, exponent, exponent == 0 ? bits & ~integerBit : bits | integerBit));
  }
  for (const TFloat value : values) {
    const std::string text = ExactText(value);
    const std::optional<TFloat> back = ParseExactText(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_TRUE(SameBits(*back, value)) << text;
    // sign, 21 digits, point, "e-", four exponent digits
    EXPECT_LE(text.size(), 29u) << text;
    // No written text may contain a comma, whatever the value.
    EXPECT_EQ(text.find(','), std::string::npos) << text;
  }
}

TEST(ExactText, ValuesWithoutDigitsHaveTheirWords) {
  const TFloat inf = std::numeric_limits<TFloat>::infinity();
  EXPECT_EQ(ExactText(inf), "inf");
  EXPECT_EQ(ExactText(-inf), "-inf");
  EXPECT_TRUE(SameBits(*ParseExactText("inf"), inf));
  EXPECT_TRUE(SameBits(*ParseExactText("-inf"), -inf));
  // A NaN's payload is not compared, only that it is NaN and its sign.
  for (const TFloat nan : {std::nanl(""), -std::nanl("")}) {
    const std::optional<TFloat> back = ParseExactText(ExactText(nan));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(std::isnan(*back));
    EXPECT_EQ(std::signbit(*back), std::signbit(nan));
  }
  // Simple values keep their simple texts.
  EXPECT_EQ(ExactText(532.0L), "532");
  EXPECT_EQ(ExactText(0.5L), "0.5");
  EXPECT_EQ(ExactText(-0.0L), "-0");
}

// The parser is strict: hexadecimal, other spellings of infinity and NaN, spaces, commas and
// exponents past the range are refused rather than read or clamped.
TEST(ExactText, RefusesTextsItNeverWrites) {
  for (const char* text : {"", " 1", "1 ", "1,5", "0x1p3", "infinity", "INF", "nan(1)", "NaN", "1e", "e5",
                           "--1", "1e99999", "-1e99999", "1e-99999", "+", ".", "1.2.3"}) {
    EXPECT_FALSE(ParseExactText(text).has_value()) << text;
  }
  EXPECT_FALSE(ParseExactText("0." + std::string(100, '1')).has_value());  // longer than any written text
}

TEST(StrictDecimal, TheWholeFieldIsTheNumber) {
  struct Case {
    const char* text;
    DecimalStatus status;
    double value;
  };
  // A leading "+", a missing digit before or after the point, and "E" are all taken. Spaces, a
  // comma, hexadecimal, inf and nan are not. A magnitude past double's range gets OutOfRange
  // rather than NotANumber.
  const Case cases[] = {
      {"40", DecimalStatus::Ok, 40},           {"9.3", DecimalStatus::Ok, 9.3},
      {"-1.5e3", DecimalStatus::Ok, -1500},    {"+2", DecimalStatus::Ok, 2},
      {".5", DecimalStatus::Ok, 0.5},          {"5.", DecimalStatus::Ok, 5},
      {"1E-2", DecimalStatus::Ok, 0.01},       {"0.30000000000000004", DecimalStatus::Ok, 0.1 + 0.2},
      {"", DecimalStatus::NotANumber, 0},      {" 40", DecimalStatus::NotANumber, 0},
      {"40 ", DecimalStatus::NotANumber, 0},   {"4,0", DecimalStatus::NotANumber, 0},
      {"12abc", DecimalStatus::NotANumber, 0}, {"0x10", DecimalStatus::NotANumber, 0},
      {"inf", DecimalStatus::NotANumber, 0},   {"nan", DecimalStatus::NotANumber, 0},
      {"1e", DecimalStatus::NotANumber, 0},    {"e1", DecimalStatus::NotANumber, 0},
      {"+-1", DecimalStatus::NotANumber, 0},   {".", DecimalStatus::NotANumber, 0},
      {"1e400", DecimalStatus::OutOfRange, 0}, {"-1e400", DecimalStatus::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    // The value is checked only for Ok cases, so nothing is required of what a refusal leaves in
    // it.
    double value = -7;
    EXPECT_EQ(ParseStrictDecimal(c.text, value), c.status) << c.text;
    if (c.status == DecimalStatus::Ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ShortestText, ReadsBackAsTheSameDouble) {
  EXPECT_EQ(ShortestText(9.3), "9.3");
  EXPECT_EQ(ShortestText(40.0), "40");
  EXPECT_EQ(ShortestText(0.1 + 0.2), "0.30000000000000004");
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> angle(0, 90);
  for (int i = 0; i < 10000; ++i) {
    // ldexp scales each value by 2 to the power -100 up to 99, which spreads the test over about
    // sixty decades.
    const double value = std::ldexp(angle(random), static_cast<int>(random() % 200) - 100);
    double back = 0;
    ASSERT_EQ(ParseStrictDecimal(ShortestText(value), back), DecimalStatus::Ok) << ShortestText(value);
    EXPECT_EQ(back, value) << ShortestText(value);
  }
}

// A Qt application takes the locale from the environment; a German desktop
// writes 0,5. The files must not.
TEST(NumberFields, IgnoreADecimalCommaLocale) {
#ifdef BLS_TEST_LOCALE_DIR
  // When the build supplies a locale directory, LOCPATH points the C library at the locales there.
  setenv("LOCPATH", BLS_TEST_LOCALE_DIR, 1);
#endif
  bool comma = false;
  // Tries each name until one loads and uses ',' as its decimal point. A system may have none of
  // them installed.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "pl_PL.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      comma = true;
      break;
    }
  }
  // All four calls run under the comma locale. Their results are kept and checked only after the
  // locale and LOCPATH are reset, so a failed check cannot leave the locale set for later tests.
  const TFloat third = 1.0L / 3;
  const std::string text = ExactText(third);
  const std::optional<TFloat> back = ParseExactText(text);
  double value = 0;
  const DecimalStatus status = ParseStrictDecimal("2.5", value);
  const std::string shortest = ShortestText(2.5);
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  // The skip comes after the reset, so the reset happens on both paths.
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(text.find(','), std::string::npos) << text;
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(SameBits(*back, third));
  EXPECT_EQ(status, DecimalStatus::Ok);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(shortest, "2.5");
}

}  // namespace
}  // namespace bls::test
