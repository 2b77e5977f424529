#include <gtest/gtest.h>

#include "numeric/ShortestText.h"

namespace bls::test {
namespace {

TEST(ReadBackText, ShortestTextThatTheEditsReadBackAsTheSameValue) {
  // Expected texts from exact rational arithmetic: the fewest digits whose
  // decimal, rounded to a 64-bit mantissa, is the double itself.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {70, "70"},
      {59, "59"},
      {0.5, "0.5"},
      {-221, "-221"},
      {0.1, "0.10000000000000000555"},
      {205.12345678901234, "205.12345678901235146"},
      {4123.456, "4123.456000000000131"},
      // The reading is not correctly rounded after many leading zeros: any
      // text will do that reads back.
      {1e-5, nullptr},
      {-3.0000000000000004e-7, nullptr},
  };
  for (const auto& c : cases) {
    const std::string text = ReadBackText(c.value);
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text) << c.value;
    }
    EXPECT_EQ(ParseNumber(text), static_cast<TFloat>(c.value)) << text;
  }
  // An extended value that is no double reads back too.
  const TFloat third = static_cast<TFloat>(1) / 3;
  EXPECT_EQ(ParseNumber(ReadBackText(third)), third);
}

}  // namespace
}  // namespace bls::test
