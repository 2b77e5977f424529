/*
 * Tests that mode indices and names convert both ways: 0 is "R", others "S" with the index, and
 * near-miss text reads as no mode.
 */
#include <gtest/gtest.h>

#include "physics/ModeLabel.h"

namespace bls::test {
namespace {

TEST(ModeLabel, NamesAndTheirReadingsAgree) {
  EXPECT_EQ(ModeName(0), "R");
  EXPECT_EQ(ModeName(1), "S1");
  EXPECT_EQ(ModeName(12), "S12");
  for (ModeIndex m = 0; m < 40; ++m) EXPECT_EQ(ParseModeName(ModeName(m)), m);
}

TEST(ModeLabel, OnlyExactNamesAreRead) {
  for (const char* text : {"", "r", "S", "S0", "S01", "S-1", "S+1", " R", "R ", "S1 ", "s1", "S1x", "SS1",
                           "S99999999999999999999"}) {
    // Empty, case, spacing, sign, leading-zero and overlong-number variants must all be refused.
    EXPECT_FALSE(ParseModeName(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace bls::test
