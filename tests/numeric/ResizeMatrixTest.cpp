/*
 * Checks ResizeMatrix(m, lastRow, lastCol), where the arguments are the last valid indices. The
 * shape becomes (lastRow + 1) by (lastCol + 1), and -1 for both leaves the matrix empty. Elements
 * inside both the old and new bounds keep their values, and every new element is zero. Resizing to
 * the current shape keeps the outer and row buffers in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numeric/Macierze.h"

namespace bls::test {
namespace {

// ASSERT_EQ in a void helper returns only from the helper, so the test continues after a shape
// mismatch.
void ExpectShape(const TMacierzeZespol& m, std::size_t rows, std::size_t cols) {
  ASSERT_EQ(m.size(), rows);
  for (const auto& row : m) ASSERT_EQ(row.size(), cols);
}

// Element (r, c) of the test pattern: distinct and nonzero everywhere.
TZespol Pattern(int r, int c) { return {TFloat(10 * r + c + 1), TFloat(-r - 1)}; }

// Builds its matrix with ResizeMatrix itself, so grown elements come from the same code under
// test.
TMacierzeZespol PatternMatrix(int lastRow, int lastCol) {
  TMacierzeZespol m;
  ResizeMatrix(m, lastRow, lastCol);
  for (int r = 0; r <= lastRow; ++r) {
    for (int c = 0; c <= lastCol; ++c) m[r][c] = Pattern(r, c);
  }
  return m;
}

TEST(ResizeMatrix, EmptyMatrixGrowsToZeros) {
  TMacierzeZespol m;
  ResizeMatrix(m, 6, 6);
  ExpectShape(m, 7, 7);
  for (const auto& row : m) {
    for (const TZespol& e : row) EXPECT_EQ(e, (TZespol{0, 0}));
  }
}

TEST(ResizeMatrix, KeepsValuesInsideBothBoundsAndZeroesNewOnes) {
  struct Case {
    int lastRow;
    int lastCol;
  };
  // The cases grow rows while shrinking columns and the reverse, shrink both, grow both, and
  // reduce to a single row.
  for (const Case c : {Case{5, 2}, Case{2, 5}, Case{1, 1}, Case{6, 6}, Case{0, 4}}) {
    TMacierzeZespol m = PatternMatrix(3, 3);
    ResizeMatrix(m, c.lastRow, c.lastCol);
    ExpectShape(m, std::size_t(c.lastRow + 1), std::size_t(c.lastCol + 1));
    for (int r = 0; r <= c.lastRow; ++r) {
      for (int col = 0; col <= c.lastCol; ++col) {
        const TZespol expected = (r <= 3 && col <= 3) ? Pattern(r, col) : TZespol{0, 0};
        EXPECT_EQ(m[r][col], expected)
            << "to (" << c.lastRow << ", " << c.lastCol << ") at " << r << ", " << col;
      }
    }
  }
}

TEST(ResizeMatrix, ShrinkingToNothingEmptiesTheMatrix) {
  TMacierzeZespol m = PatternMatrix(6, 6);
  ResizeMatrix(m, -1, -1);
  EXPECT_TRUE(m.empty());
}

TEST(ResizeMatrix, SameSizeKeepsTheStorage) {
  TMacierzeZespol m = PatternMatrix(6, 6);
  const TMacierzeZespol before = m;
  // The buffer addresses recorded before the call show whether ResizeMatrix reallocated.
  const auto* const rows = m.data();
  std::vector<const TZespol*> rowData;
  for (const auto& row : m) rowData.push_back(row.data());

  ResizeMatrix(m, 6, 6);

  EXPECT_EQ(m.data(), rows);
  for (std::size_t r = 0; r < m.size(); ++r) {
    EXPECT_EQ(m[r].data(), rowData[r]);
    for (std::size_t c = 0; c < m[r].size(); ++c) EXPECT_EQ(m[r][c], before[r][c]);
  }
}

}  // namespace
}  // namespace bls::test
