// The determinant written the plain way, kept as the yardstick of the tuned
// one: Gaussian elimination with partial pivoting exactly as the rules read,
// one complex operation after the other, nothing hoisted or unrolled. The
// tuned Determinant must give the same bits, and leave the same bits in the
// matrix, for every input.
#pragma once

#include <cmath>
#include <cstring>
#include <vector>

#include "numeric/TypyPod.h"

namespace bls::test::reference {

using Matrix = std::vector<std::vector<TZespol>>;

inline TZespol Sub(TZespol a, TZespol b) { return {a.re - b.re, a.im - b.im}; }
inline TZespol Add(TZespol a, TZespol b) { return {a.re + b.re, a.im + b.im}; }
inline TZespol Mul(TZespol a, TZespol b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// (1 + 0i) / z by Smith's scaled division.
inline TZespol Reciprocal(TZespol z) {
  const TFloat a = z.re;
  const TFloat b = z.im;
  if (std::fabs(a) <= std::fabs(b)) {
    const TFloat r = a / b;
    const TFloat s = (r * r + 1) * b;
    return {r / s, -1 / s};
  }
  const TFloat r = b / a;
  const TFloat s = (r * r + 1) * a;
  return {1 / s, -r / s};
}

// Square matrices only (the tuned version's message path is tested apart).
inline TZespol Determinant(Matrix& m, double threshold) {
  const int n = static_cast<int>(m.size()) - 1;
  int swaps = 0;
  for (int l = 1; l <= n; ++l) {
    // The diagonal candidate in double precision, the rows below in extended.
    TFloat best =
        static_cast<TFloat>(std::hypot(static_cast<double>(m[l][l].re), static_cast<double>(m[l][l].im)));
    int p = l;
    for (int i = l + 1; i <= n; ++i) {
      const TFloat modulus = std::sqrt(m[i][l].re * m[i][l].re + m[i][l].im * m[i][l].im);
      if (modulus > best) {
        best = modulus;
        p = i;
      }
    }
    if (!(best >= static_cast<TFloat>(threshold))) return {0, 0};
    if (p != l) {
      ++swaps;
      for (int c = n; c >= l; --c) {
        const TZespol t = m[l][c];
        m[l][c] = m[p][c];
        m[p][c] = t;
      }
    }
    const TZespol inv = Reciprocal(m[l][l]);
    for (int j = l + 1; j <= n; ++j) {
      const TZespol f = Mul(m[j][l], inv);
      for (int k = l + 1; k <= n; ++k) m[j][k] = Sub(m[j][k], Mul(m[l][k], f));
    }
  }
  TZespol det{1, 0};
  for (int i = 1; i <= n; ++i) det = Mul(det, m[i][i]);
  if (swaps % 2 != 0) det = Mul(det, TZespol{-1, 0});
  return det;
}

// The 80 bits of an extended value (the rest of its storage is padding). A NaN
// matches any NaN: the compiler treats the sign and payload of a NaN as
// free to choose (it folds 0 - (-x) into 0 + x, cos(-x) into cos(x)), so they
// differ between optimisation levels even for unchanged source.
inline bool SameBits(TFloat a, TFloat b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, 10) == 0;
}
inline bool SameBits(TZespol a, TZespol b) { return SameBits(a.re, b.re) && SameBits(a.im, b.im); }

}  // namespace bls::test::reference
