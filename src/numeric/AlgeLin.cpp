// Determinant of a complex matrix by Gaussian elimination with partial
// pivoting. This runs once per det_g evaluation (every scan step, every
// measured point of the correlator, every cell of a correlation map), so it
// works in place, allocates nothing and keeps the library's exact order of
// operations: results are compared bit for bit.
#include "numeric/AlgeLin.h"

#include <cmath>

namespace bls {

namespace {

// The library's check of squareness looks only at the last row.
bool IsSquare(const TMacierzeZespol& matrix, int n) {
  if (n < 0) return false;  // no rows at all: there is no last row to measure
  return static_cast<int>(matrix[static_cast<std::size_t>(n)].size()) - 1 == n;
}

// Modulus of the diagonal candidate. The library takes it in double precision
// (hypot of the narrowed parts), unlike the rows below the diagonal.
TFloat DiagonalModulus(const TZespol& z) {
  return static_cast<TFloat>(std::hypot(static_cast<double>(z.re), static_cast<double>(z.im)));
}

TFloat ExtendedModulus(const TZespol& z) { return std::sqrt(z.re * z.re + z.im * z.im); }

// (1 + 0i) / pivot by Smith's scaled division, which avoids overflow in
// |pivot|^2 for the huge entries of the boundary matrix.
TZespol SmithReciprocal(const TZespol& pivot) {
  const TFloat a = pivot.re;
  const TFloat b = pivot.im;
  if (std::fabs(a) <= std::fabs(b)) {
    const TFloat r = a / b;
    const TFloat s = (r * r + 1) * b;
    return {r / s, -1 / s};
  }
  const TFloat r = b / a;
  const TFloat s = (r * r + 1) * a;
  return {1 / s, -r / s};
}

}  // namespace

TZespol Determinant(TMacierzeZespol& matrix, double threshold, ProgressObserver* progress) {
  const int n = static_cast<int>(matrix.size()) - 1;
  if (progress != nullptr) {
    progress->SetMinimum(0);
    progress->SetMaximum(n);
    progress->SetPosition(0);
  }
  if (!IsSquare(matrix, n)) {
    RaiseLibraryMessage(1);
    return {0, 0};
  }

  const TFloat limit = static_cast<TFloat>(threshold);
  int swaps = 0;
  for (int l = 1; l <= n; ++l) {
    if (progress != nullptr) progress->SetPosition(l);

    TFloat best = DiagonalModulus(matrix[l][l]);
    int pivotRow = l;
    for (int i = l + 1; i <= n; ++i) {
      const TFloat modulus = ExtendedModulus(matrix[i][l]);
      if (modulus > best) {  // strictly: a tie keeps the earlier row
        best = modulus;
        pivotRow = i;
      }
    }
    // Numerically singular; written so that a NaN modulus also stops here.
    if (!(best >= limit)) return {0, 0};

    TZespol* const rowL = matrix[l].data();
    if (pivotRow != l) {
      ++swaps;
      // Columns left of l are finished and never read again.
      TZespol* const rowP = matrix[pivotRow].data();
      for (int c = n; c >= l; --c) {
        const TZespol t = rowL[c];
        rowL[c] = rowP[c];
        rowP[c] = t;
      }
    }

    const TZespol inv = SmithReciprocal(rowL[l]);
    for (int j = l + 1; j <= n; ++j) {
      TZespol* const rowJ = matrix[j].data();
      const TZespol f = rowJ[l] * inv;
      for (int k = l + 1; k <= n; ++k) rowJ[k] = rowJ[k] - rowL[k] * f;
    }
  }

  TZespol det{1, 0};
  for (int i = 1; i <= n; ++i) det = det * matrix[i][i];
  // A true complex product, not a plain negation: with an infinite part the
  // zero factors turn into NaN exactly as in the library.
  if (swaps % 2 != 0) det = det * TZespol{-1, 0};
  return det;
}

}  // namespace bls
