// The tuned Determinant against the plain elimination of
// reference_determinant.h, bit for bit: the result and every element it
// leaves in the matrix, for orders 1 to 7 and entries chosen to provoke ties,
// near-ties between the double and the extended moduli, pivots at the
// threshold, signed zeros, infinities and NaNs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "numeric/AlgeLin.h"
#include "numeric/Macierze.h"
#include "support/ReferenceDeterminant.h"

namespace bls::test {
namespace {

using reference::SameBits;

constexpr double kThreshold = 1e-36;
constexpr TFloat kNaN = std::numeric_limits<TFloat>::quiet_NaN();
constexpr TFloat kInf = std::numeric_limits<TFloat>::infinity();

// A small deterministic generator (the test must see the same matrices on
// every run and every machine).
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Uniform in [-1, 1) with all 64 mantissa bits in play.
  TFloat Unit() { return std::ldexp(static_cast<TFloat>(Next()), -63) - 1; }

 private:
  std::uint64_t state_;
};

// One entry in the style of matrix `style`.
TFloat Part(Dice& dice, int style) {
  switch (style) {
    case 0:  // plain random values
      return dice.Unit();
    case 1:  // magnitudes over many decades, as in the boundary matrix
      return dice.Unit() * std::pow(10.0L, dice.Below(80) - 20);
    case 2: {  // small integers: equal moduli everywhere
      static const TFloat kValues[] = {0, -0.0L, 1, -1, 3, 4, -3, 5, 0, 2};
      return kValues[dice.Below(10)];
    }
    case 3: {  // values whose narrowing to double rounds: near-ties of the diagonal modulus
      const TFloat base = dice.Below(2) != 0 ? 1 : 5;
      return base + std::ldexp(static_cast<TFloat>(dice.Below(9) - 4), -62 + dice.Below(14));
    }
    case 4: {  // around the pivot threshold
      static const TFloat kEdge = static_cast<TFloat>(kThreshold);
      const TFloat values[] = {
          kEdge, std::nextafter(kEdge, TFloat{0}), std::nextafter(kEdge, kInf), kEdge * 2, 0, 1e-40L};
      return values[dice.Below(6)] * (dice.Below(2) != 0 ? 1 : -1);
    }
    case 5: {  // the non-finite and the extremes of the extended range
      const TFloat values[] = {kNaN, kInf, -kInf, 1e4000L, -1e4000L, 1e-4000L, 1e-4940L, 1, -0.0L, 0};
      return dice.Below(4) == 0 ? values[dice.Below(10)] : dice.Unit();
    }
    default:  // pure real or imaginary entries, like the evanescent boundary matrix
      return dice.Below(2) != 0 ? 0 : dice.Unit() * std::pow(10.0L, dice.Below(40));
  }
}

// Real and imaginary elements in a checkerboard of random row and column
// parities, as below the bulk velocities, with zero parts of either sign and
// some zero elements; the variants reach ties, exact cancellations, overflow
// and underflow, where the elimination must leave the pattern.
TMacierzeZespol CheckerboardMatrix(Dice& dice, int n, int variant) {
  TMacierzeZespol m;
  ResizeMatrix(m, n, n);
  int rowParity[8], colParity[8];
  for (int i = 1; i <= n; ++i) {
    rowParity[i] = dice.Below(2);
    colParity[i] = dice.Below(2);
  }
  auto zero = [&dice] { return dice.Below(2) != 0 ? 0.0L : -0.0L; };
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      TFloat live;
      switch (variant) {
        case 0:
          live = dice.Unit();
          break;
        case 1:
          live = dice.Unit() * std::pow(10.0L, dice.Below(80) - 20);
          break;
        case 2: {
          static const TFloat kValues[] = {1, -1, 2, -2, 3, 4, -4, 0.5L};
          live = kValues[dice.Below(8)];
          break;
        }
        default: {  // products beyond the extended range either way
          static const TFloat kScales[] = {1e3000L, 1e-3000L, 1, 1e1500L};
          live = dice.Unit() * kScales[dice.Below(4)];
          break;
        }
      }
      if (live == 0 || dice.Below(14) == 0) {
        m[r][c] = {zero(), zero()};
      } else if ((rowParity[r] ^ colParity[c]) != 0) {
        m[r][c] = {zero(), live};
      } else {
        m[r][c] = {live, zero()};
      }
    }
  }
  // Rows 5 and 6 of the boundary matrix start with two zero elements.
  if (n == 6 && dice.Below(2) == 0) {
    for (int r = 5; r <= 6; ++r) {
      for (int c = 1; c <= 2; ++c) m[r][c] = {zero(), zero()};
    }
  }
  return m;
}

TMacierzeZespol RandomMatrix(Dice& dice, int n, int style) {
  if (style >= 7) return CheckerboardMatrix(dice, n, style - 7);
  TMacierzeZespol m;
  ResizeMatrix(m, n, n);
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) m[r][c] = {Part(dice, style), Part(dice, style)};
  }
  return m;
}

std::string Where(int n, int style, int trial) {
  return "order " + std::to_string(n) + ", style " + std::to_string(style) + ", trial " +
         std::to_string(trial);
}

TEST(DeterminantReference, RandomMatricesOfEveryStyleGiveTheReferenceBits) {
  Dice dice(2024);
  int failures = 0;
  int zeros = 0, nans = 0, swapped = 0;
  for (int n = 1; n <= 7; ++n) {
    for (int style = 0; style <= 10; ++style) {
      const int trials = n == 6 ? 3000 : 300;
      for (int trial = 0; trial < trials && failures < 10; ++trial) {
        const TMacierzeZespol original = RandomMatrix(dice, n, style);
        TMacierzeZespol tuned = original;
        reference::Matrix plain = original;
        const TZespol want = reference::Determinant(plain, kThreshold);
        const TZespol got = Determinant(tuned, kThreshold, nullptr);
        bool same = SameBits(got, want);
        for (int r = 1; r <= n && same; ++r) {
          for (int c = 1; c <= n; ++c) same = same && SameBits(tuned[r][c], plain[r][c]);
        }
        if (!same) {
          ++failures;
          ADD_FAILURE() << Where(n, style, trial);
        }
        zeros += want.re == 0 && want.im == 0 ? 1 : 0;
        nans += std::isnan(want.re) ? 1 : 0;
        swapped += SameBits(plain[1][1], original[1][1]) ? 0 : 1;
      }
    }
  }
  EXPECT_EQ(failures, 0);
  // The styles reach the early exit, the NaN results and the row swaps.
  EXPECT_GT(zeros, 1000);
  EXPECT_GT(nans, 100);
  EXPECT_GT(swapped, 5000);
}

// Hand-made near-ties: the diagonal modulus is hypot of the parts narrowed to
// double, the rows below sqrt in extended, and the two differ in the last bits.
TEST(DeterminantReference, NearTiesBetweenDiagonalAndRowsBelowGiveTheReferenceBits) {
  const TFloat one = 1;
  const TFloat ulp = std::ldexp(one, -63);
  struct Case {
    const char* name;
    TZespol diagonal, below;
  };
  const Case cases[] = {
      {"exact tie", {3, 4}, {0, 5}},
      {"tie lost in narrowing", {1 + 2 * ulp, 0}, {1, 0}},
      {"below larger by one ulp", {1, 0}, {1 + 2 * ulp, 0}},
      {"below smaller by one ulp", {1, 0}, {1 - ulp, 0}},
      {"diagonal rounds up in double", {1 + std::ldexp(one, -53), 0}, {1 + 2 * ulp, 0}},
      {"hypot rounding", {0.1L, 0.2L}, {std::sqrt(0.05L), 0}},
      {"hypot rounding, below ulp up", {0.1L, 0.2L}, {std::nextafter(std::sqrt(0.05L), TFloat{1}), 0}},
      {"hypot rounding, below ulp down", {0.1L, 0.2L}, {std::nextafter(std::sqrt(0.05L), TFloat{0}), 0}},
      {"diagonal beyond double range", {1e400L, 0}, {1e300L, 0}},
      {"diagonal below double range", {1e-400L, 0}, {1e-390L, 0}},
      {"diagonal NaN and infinite", {kNaN, kInf}, {1, 0}},
      {"diagonal infinite, below infinite", {kInf, 0}, {0, -kInf}},
      {"both NaN", {kNaN, 0}, {kNaN, 0}},
      {"diagonal at the threshold", {static_cast<TFloat>(kThreshold), 0}, {0, 0}},
      {"diagonal just below the threshold",
       {std::nextafter(static_cast<TFloat>(kThreshold), TFloat{0}), 0},
       {0, 0}},
      {"below at the threshold", {0, 0}, {static_cast<TFloat>(kThreshold), 0}},
  };
  for (const Case& c : cases) {
    for (int row = 2; row <= 6; ++row) {
      Dice dice(static_cast<std::uint64_t>(row));
      TMacierzeZespol m = RandomMatrix(dice, 6, 0);
      m[1][1] = c.diagonal;
      for (int r = 2; r <= 6; ++r) m[r][1] = {0, 0};
      m[row][1] = c.below;
      // The same pair again at step 2, to meet it after a first elimination.
      m[2][2] = c.diagonal;
      m[6][2] = c.below;
      TMacierzeZespol tuned = m;
      reference::Matrix plain = m;
      const TZespol want = reference::Determinant(plain, kThreshold);
      EXPECT_TRUE(SameBits(Determinant(tuned, kThreshold, nullptr), want)) << c.name << ", row " << row;
      for (int r = 1; r <= 6; ++r) {
        for (int k = 1; k <= 6; ++k)
          EXPECT_TRUE(SameBits(tuned[r][k], plain[r][k])) << c.name << ", row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace bls::test
