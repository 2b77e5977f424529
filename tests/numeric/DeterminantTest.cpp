#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "numeric/AlgeLin.h"
#include "numeric/Macierze.h"
#include "support/RecordingSink.h"

namespace bls::test {
namespace {

constexpr double kThreshold = 1e-36;  // what every det_g evaluation passes

TMacierzeZespol FromRows(const std::vector<std::vector<TZespol>>& rows) {
  const int n = static_cast<int>(rows.size());
  TMacierzeZespol m;
  ResizeMatrix(m, n, n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) m[r + 1][c + 1] = rows[r][c];
  }
  return m;
}

// A fixed, well-conditioned 6x6 complex matrix with no structure.
TMacierzeZespol General6() {
  TMacierzeZespol m;
  ResizeMatrix(m, 6, 6);
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) {
      m[r][c] = {std::sin(1.7L * r + 0.3L * c * c) + (r == c ? 2 : 0),
                 std::cos(0.9L * r * c - c)};
    }
  }
  return m;
}

// Independent reference: the Leibniz sum over all 720 permutations.
TZespol LeibnizDeterminant(const TMacierzeZespol& m) {
  const int n = static_cast<int>(m.size()) - 1;
  std::vector<int> perm(static_cast<std::size_t>(n));
  std::iota(perm.begin(), perm.end(), 1);
  TZespol sum{0, 0};
  do {
    int inversions = 0;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) inversions += perm[i] > perm[j] ? 1 : 0;
    }
    TZespol term{inversions % 2 == 0 ? 1.0L : -1.0L, 0};
    for (int i = 0; i < n; ++i) term = term * m[i + 1][perm[i]];
    sum = sum + term;
  } while (std::next_permutation(perm.begin(), perm.end()));
  return sum;
}

TFloat Modulus(TZespol z) { return std::hypot(z.re, z.im); }

void ExpectClose(TZespol actual, TZespol expected, TFloat relative) {
  const TFloat scale = Modulus(expected);
  EXPECT_LE(Modulus(actual - expected), relative * scale)
      << "actual " << double(actual.re) << " + i " << double(actual.im) << ", expected "
      << double(expected.re) << " + i " << double(expected.im);
}

TEST(Determinant, MatchesTheLeibnizSumOfAGeneralMatrix) {
  TMacierzeZespol m = General6();
  const TZespol expected = LeibnizDeterminant(m);
  ExpectClose(Determinant(m, kThreshold, nullptr), expected, 1e-16L);
}

TEST(Determinant, IdentityGivesExactlyOne) {
  TMacierzeZespol m;
  ResizeMatrix(m, 6, 6);
  for (int i = 1; i <= 6; ++i) m[i][i] = {1, 0};
  const TZespol det = Determinant(m, kThreshold, nullptr);
  EXPECT_EQ(det.re, 1.0L);
  EXPECT_EQ(det.im, 0.0L);
  EXPECT_FALSE(std::signbit(det.im));  // no swap, so no product with -1
}

TEST(Determinant, UpperTriangularIsTheProductOfTheDiagonal) {
  TMacierzeZespol m = General6();
  TZespol expected{1, 0};
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c < r; ++c) m[r][c] = {0, 0};
    expected = expected * m[r][r];
  }
  // Zero multipliers leave every row as it was, so even the bits agree.
  const TZespol det = Determinant(m, kThreshold, nullptr);
  EXPECT_EQ(det.re, expected.re);
  EXPECT_EQ(det.im, expected.im);
}

TEST(Determinant, RowPermutationsChangeTheSignByTheirParity) {
  const TMacierzeZespol original = General6();
  TMacierzeZespol copy = original;
  const TZespol det = Determinant(copy, kThreshold, nullptr);

  struct Case {
    std::array<int, 6> rows;
    TFloat sign;
  };
  const Case cases[] = {
      {{2, 1, 3, 4, 5, 6}, -1},  // one transposition
      {{2, 3, 1, 4, 5, 6}, 1},   // a three-cycle
      {{6, 5, 4, 3, 2, 1}, -1},  // reversal: three transpositions
  };
  for (const Case& c : cases) {
    TMacierzeZespol permuted = original;
    for (int r = 0; r < 6; ++r) permuted[r + 1] = original[c.rows[r]];
    ExpectClose(Determinant(permuted, kThreshold, nullptr), {c.sign * det.re, c.sign * det.im}, 1e-16L);
  }
}

TEST(Determinant, ScalingAllEntriesByKScalesTheDeterminantByKToTheSixth) {
  TMacierzeZespol base = General6();
  const TZespol det = Determinant(base, kThreshold, nullptr);

  // A power of two scales every rounding step exactly: the bits must agree.
  TMacierzeZespol doubled = General6();
  for (auto& row : doubled) {
    for (auto& e : row) e = e * TZespol{2, 0};
  }
  const TZespol det2 = Determinant(doubled, kThreshold, nullptr);
  EXPECT_EQ(det2.re, 64 * det.re);
  EXPECT_EQ(det2.im, 64 * det.im);

  const TZespol k{0.5L, -1.25L};
  TMacierzeZespol scaled = General6();
  for (auto& row : scaled) {
    for (auto& e : row) e = e * k;
  }
  TZespol k6{1, 0};
  for (int i = 0; i < 6; ++i) k6 = k6 * k;
  ExpectClose(Determinant(scaled, kThreshold, nullptr), det * k6, 1e-16L);
}

TEST(Determinant, TwoByTwoPivotsOnTheLargerRow) {
  TMacierzeZespol m = FromRows({{{1, 0}, {2, 0}}, {{3, 0}, {4, 0}}});
  const TZespol det = Determinant(m, kThreshold, nullptr);
  // -2 in exact arithmetic; in extended the multiplier 1/3 rounds up, which
  // leaves det = -(3 * (2 - 4 * (1/3))) = -(2 - 2^-63).
  EXPECT_EQ(det.re, -(3 * (2 - 4 * (1.0L / 3))));
  EXPECT_EQ(det.re, -(2 - std::ldexp(1.0L, -63)));
  EXPECT_EQ(det.im, 0.0L);
  // Row 2 was swapped up; row 2 keeps its first element, as the update never
  // writes the pivot column.
  EXPECT_EQ(m[1][1], (TZespol{3, 0}));
  EXPECT_EQ(m[1][2], (TZespol{4, 0}));
  EXPECT_EQ(m[2][1], (TZespol{1, 0}));
}

TEST(Determinant, EqualModuliKeepTheEarlierRow) {
  // |3+4i| = |5i| = |5| = 5: neither the diagonal nor row 2 gives way.
  TMacierzeZespol diagonalTie = FromRows({{{3, 4}, {1, 0}}, {{0, 5}, {2, 0}}});
  Determinant(diagonalTie, kThreshold, nullptr);
  EXPECT_EQ(diagonalTie[1][1], (TZespol{3, 4}));

  TMacierzeZespol belowTie =
      FromRows({{{1, 0}, {1, 0}, {0, 0}}, {{3, 4}, {0, 1}, {1, 0}}, {{5, 0}, {2, 0}, {0, 3}}});
  Determinant(belowTie, kThreshold, nullptr);
  EXPECT_EQ(belowTie[1][1], (TZespol{3, 4}));
  EXPECT_EQ(belowTie[1][2], (TZespol{0, 1}));
}

TEST(Determinant, DiagonalModulusIsTakenInDoublePrecision) {
  // Narrowed to double, 1 + 2^-60 is 1, so the row below with 1 + 2^-62
  // (compared in extended) is strictly larger and becomes the pivot; in
  // extended throughout, the diagonal would have stayed.
  const TFloat big = 1 + std::ldexp(1.0L, -60);
  const TFloat small = 1 + std::ldexp(1.0L, -62);
  TMacierzeZespol m = FromRows({{{big, 0}, {0, 0}}, {{small, 0}, {1, 0}}});
  const TZespol det = Determinant(m, kThreshold, nullptr);
  EXPECT_EQ(m[1][1], (TZespol{small, 0}));
  EXPECT_EQ(m[2][1], (TZespol{big, 0}));
  ExpectClose(det, {big, 0}, 1e-18L);
}

TEST(Determinant, PivotBelowTheThresholdGivesExactlyZero) {
  struct Case {
    const char* name;
    std::vector<std::vector<TZespol>> rows;
    double threshold;
  };
  const Case cases[] = {
      {"tiny first column", {{{1e-37L, 0}, {0, 0}}, {{0, 1e-38L}, {1, 0}}}, kThreshold},
      {"zero column at step 2",
       {{{1, 0}, {1, 0}, {0, 0}}, {{1, 0}, {1, 0}, {0, 0}}, {{0, 0}, {0, 0}, {1, 0}}},
       kThreshold},
      {"tiny pivot at step 3",
       {{{1, 0}, {0, 0}, {0, 0}}, {{0, 0}, {1, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 1e-40L}}},
       kThreshold},
      {"just below a threshold", {{{0.25L, 0}, {0, 0}}, {{0, 0}, {1, 0}}}, std::nextafter(0.25, 1.0)},
      {"NaN on the diagonal",
       {{{std::numeric_limits<TFloat>::quiet_NaN(), 0}, {1, 0}}, {{1, 0}, {2, 0}}},
       kThreshold},
  };
  for (const Case& c : cases) {
    TMacierzeZespol m = FromRows(c.rows);
    const TZespol det = Determinant(m, c.threshold, nullptr);
    EXPECT_EQ(det.re, 0.0L) << c.name;
    EXPECT_EQ(det.im, 0.0L) << c.name;
  }
}

TEST(Determinant, PivotEqualToTheThresholdIsAccepted) {
  TMacierzeZespol m = FromRows({{{0.25L, 0}, {0, 0}}, {{0, 0}, {1, 0}}});
  EXPECT_EQ(Determinant(m, 0.25, nullptr), (TZespol{0.25L, 0}));
}

TEST(Determinant, SignIsAppliedAsAComplexProduct) {
  // One swap, and the diagonal product overflows to inf + i inf. The product
  // with (-1 + 0i) meets inf * 0 in both parts and gives NaN, where a plain
  // negation would give -inf - i inf.
  const TFloat big = 1e3000L;
  TMacierzeZespol m = FromRows({{{0, 0}, {big, 0}}, {{big, big}, {0, 0}}});
  const TZespol det = Determinant(m, kThreshold, nullptr);
  EXPECT_TRUE(std::isnan(det.re));
  EXPECT_TRUE(std::isnan(det.im));
}

TEST(Determinant, SwapLeavesTheFinishedColumnsInPlace) {
  // Step 2 swaps rows 2 and 3 from column 2 on; column 1 keeps what the
  // first step left there.
  TMacierzeZespol m =
      FromRows({{{4, 0}, {0, 0}, {0, 0}}, {{1, 0}, {0, 1}, {1, 0}}, {{2, 0}, {3, 0}, {0, 0}}});
  const TZespol det = Determinant(m, kThreshold, nullptr);
  EXPECT_EQ(m[2][1], (TZespol{1, 0}));
  EXPECT_EQ(m[3][1], (TZespol{2, 0}));
  EXPECT_EQ(m[2][2], (TZespol{3, 0}));
  ExpectClose(det, {-12, 0}, 1e-18L);
}

TEST(Determinant, NonSquareMatrixRaisesMessageOneAndIsLeftUntouched) {
  RecordingSink sink;
  TMacierzeZespol m = General6();
  m.back().resize(6);  // 7 rows, the last with 6 elements
  const TMacierzeZespol before = m;

  const TZespol det = Determinant(m, kThreshold, nullptr);

  EXPECT_EQ(det, (TZespol{0, 0}));
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].text, "Przy obliczaniu wyznacznika macierz musi by kwadratowa ");
  EXPECT_EQ(sink.shown[0].caption,
            "B\xC5\x82"
            "ad w module AlgeLin");
  ASSERT_EQ(m.size(), before.size());
  for (std::size_t r = 0; r < m.size(); ++r) {
    ASSERT_EQ(m[r].size(), before[r].size());
    for (std::size_t c = 0; c < m[r].size(); ++c) EXPECT_EQ(m[r][c], before[r][c]);
  }
}

TEST(Determinant, DegenerateShapes) {
  RecordingSink sink;
  TMacierzeZespol empty;  // no rows: not square, and no crash
  EXPECT_EQ(Determinant(empty, kThreshold, nullptr), (TZespol{0, 0}));
  EXPECT_EQ(sink.shown.size(), 1u);

  TMacierzeZespol orderZero(1, std::vector<TZespol>(1));  // one row: nothing to eliminate
  EXPECT_EQ(Determinant(orderZero, kThreshold, nullptr), (TZespol{1, 0}));

  // Only the last row is measured; row 0 is never read and may even be empty.
  TMacierzeZespol rowZeroEmpty = FromRows({{{2, 0}, {0, 0}}, {{0, 0}, {3, 0}}});
  rowZeroEmpty[0].clear();
  EXPECT_EQ(Determinant(rowZeroEmpty, kThreshold, nullptr), (TZespol{6, 0}));
  EXPECT_EQ(sink.shown.size(), 1u);
}

class RecordingProgress final : public ProgressObserver {
 public:
  void SetMinimum(int value) override { calls.push_back("min " + std::to_string(value)); }
  void SetMaximum(int value) override { calls.push_back("max " + std::to_string(value)); }
  void SetPosition(int value) override { calls.push_back("pos " + std::to_string(value)); }
  std::vector<std::string> calls;
};

TEST(Determinant, ReportsEveryEliminationStepToAnObserver) {
  RecordingProgress progress;
  TMacierzeZespol m =
      FromRows({{{1, 0}, {2, 0}, {0, 0}}, {{3, 0}, {4, 0}, {1, 0}}, {{0, 0}, {1, 0}, {5, 0}}});
  Determinant(m, kThreshold, &progress);
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"min 0", "max 3", "pos 0", "pos 1", "pos 2", "pos 3"}));

  // A singular matrix stops reporting where the elimination stops.
  RecordingProgress stopped;
  TMacierzeZespol singular =
      FromRows({{{1, 0}, {1, 0}, {0, 0}}, {{1, 0}, {1, 0}, {0, 0}}, {{0, 0}, {0, 0}, {1, 0}}});
  Determinant(singular, kThreshold, &stopped);
  EXPECT_EQ(stopped.calls, (std::vector<std::string>{"min 0", "max 3", "pos 0", "pos 1", "pos 2"}));
}

}  // namespace
}  // namespace bls::test
