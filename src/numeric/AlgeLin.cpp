// Determinant of a complex matrix by Gaussian elimination with partial
// pivoting. This runs once per det_g evaluation (every scan step, every
// measured point of the correlator, every cell of a correlation map), so it
// works in place, allocates nothing and keeps the library's exact order of
// operations: results are compared bit for bit.
//
// Order 6, the boundary matrix, has a path of its own on x86-64. There an
// extended value moves between memory and the x87 registers only through
// 80-bit loads and stores, each costing several arithmetic operations, so that
// path touches each element as few times as the elimination allows, leaves
// alone the rows whose update provably changes no bit, and settles the pivot
// comparisons against the diagonal's double-precision modulus without calling
// hypot when an estimate decides them. What it returns, and what it leaves in
// the matrix, are those of the plain elimination, which every other platform
// runs for order 6 too.
#include "numeric/AlgeLin.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numeric/X87.h"

namespace bls {

namespace {

// The library's check of squareness looks only at the last row.
bool IsSquare(const TMacierzeZespol& matrix, int n) {
  if (n < 0) return false;  // no rows at all: there is no last row to measure
  return static_cast<int>(matrix[static_cast<std::size_t>(n)].size()) - 1 == n;
}

// Modulus of the diagonal candidate. The library takes it in double precision
// (hypot of the narrowed parts), unlike the rows below the diagonal.
TFloat DiagonalModulus(double re, double im) { return static_cast<TFloat>(std::hypot(re, im)); }

inline TFloat ExtendedModulus(const TZespol& z) { return std::sqrt(z.re * z.re + z.im * z.im); }

// (1 + 0i) / pivot by Smith's scaled division, which avoids overflow in
// |pivot|^2 for the huge entries of the boundary matrix.
inline TZespol SmithReciprocal(const TZespol& pivot) {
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

// The elimination as the library writes it, for every order and with the
// progress notifications.
TZespol PlainDeterminant(TMacierzeZespol& matrix, int n, double threshold, ProgressObserver* progress) {
  const TFloat limit = static_cast<TFloat>(threshold);
  int swaps = 0;
  for (int l = 1; l <= n; ++l) {
    if (progress != nullptr) progress->SetPosition(l);

    TFloat best = DiagonalModulus(static_cast<double>(matrix[l][l].re), static_cast<double>(matrix[l][l].im));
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

// --- Order 6 ---------------------------------------------------------------

#if BLS_X87_KERNELS

constexpr int kOrder = 6;

// The x87 code below addresses the parts of a complex element directly.
static_assert(sizeof(TZespol) == 32 && offsetof(TZespol, re) == 0 && offsetof(TZespol, im) == 16);

// The two halves of the 80-bit format: the significand with its explicit
// integer bit, and sign and exponent.
inline std::uint64_t Significand(const TFloat& x) {
  std::uint64_t m;
  std::memcpy(&m, &x, sizeof m);
  return m;
}
inline unsigned SignExponent(const TFloat& x) {
  std::uint16_t s;
  std::memcpy(&s, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof s);
  return s;
}
inline bool IsZero(const TFloat& x) { return Significand(x) == 0 && (SignExponent(x) & 0x7fffu) == 0; }
inline bool IsNegativeZero(const TFloat& x) { return Significand(x) == 0 && SignExponent(x) == 0x8000u; }
// Finite and in the unit's own encoding (so that a product with zero is a
// zero, not the invalid operation an unnormal would raise).
inline bool IsOrdinary(const TFloat& x) {
  const unsigned e = SignExponent(x) & 0x7fffu;
  return e == 0 || (e != 0x7fffu && (Significand(x) >> 63) != 0);
}
inline bool IsOrdinary(const TZespol& z) { return IsOrdinary(z.re) && IsOrdinary(z.im); }

inline unsigned SignBit(const TFloat& x) { return SignExponent(x) >> 15; }
inline void ClearSign(TFloat& x) {
  const std::uint16_t positive = static_cast<std::uint16_t>(SignExponent(x) & 0x7fffu);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &positive, sizeof positive);
}

// Row j with a zero in the pivot column l gets the multiplier f = 0 * inv, a
// zero of known sign when inv is finite; its product with a finite pivot-row
// element is again a zero of known sign, and x - (+-0) is x for every x
// except -0 - (-0) = +0. So when inv and the pivot row right of l are finite,
// the update of row j comes down to turning into +0 those negative zeros of
// row j that meet a negative zero product; the signs follow the rules of
// IEEE arithmetic: a product's sign is the exclusive or of its factors' signs,
// a - b of two zeros is -0 only for -0 - (+0), a + b only for -0 + (-0).
// Rows 5 and 6 of the boundary matrix start with two zeros: this spares their
// updates in the first two steps. False (row left for the plain update) when
// row j right of l holds anything but finite values.
inline bool UpdateOfZeroRow(TZespol* rowJ, int l, const TZespol& inv, const TZespol* rowL) {
  const TZespol& z = rowJ[l];
  if (!IsZero(z.re) || !IsZero(z.im)) return false;
  for (int k = l + 1; k <= kOrder; ++k) {
    if (!IsOrdinary(rowJ[k])) return false;
  }
  // f = z * inv: re = z.re inv.re - z.im inv.im, im = z.re inv.im + z.im inv.re.
  const unsigned fr = (SignBit(z.re) ^ SignBit(inv.re)) & ~(SignBit(z.im) ^ SignBit(inv.im)) & 1u;
  const unsigned fi = (SignBit(z.re) ^ SignBit(inv.im)) & (SignBit(z.im) ^ SignBit(inv.re));
  for (int k = l + 1; k <= kOrder; ++k) {
    // p = rowL[k] * f: re = a fr - b fi, im = a fi + b fr.
    const unsigned a = SignBit(rowL[k].re), b = SignBit(rowL[k].im);
    const unsigned pr = (a ^ fr) & ~(b ^ fi) & 1u;
    const unsigned pi = (a ^ fi) & (b ^ fr);
    if (pr != 0 && IsNegativeZero(rowJ[k].re)) ClearSign(rowJ[k].re);
    if (pi != 0 && IsNegativeZero(rowJ[k].im)) ClearSign(rowJ[k].im);
  }
  return true;
}

// rowJ[k] = rowJ[k] - rowL[k] * f for k > l, f = rowJ[l] * inv, written out
// as the complex operators compute them.
inline void UpdateRow(const TZespol* rowL, TZespol* rowJ, int l, const TZespol& inv) {
  const TFloat fr = rowJ[l].re * inv.re - rowJ[l].im * inv.im;
  const TFloat fi = rowJ[l].re * inv.im + rowJ[l].im * inv.re;
  for (int k = l + 1; k <= kOrder; ++k) {
    const TFloat a = rowL[k].re, b = rowL[k].im;
    rowJ[k].re = rowJ[k].re - (a * fr - b * fi);
    rowJ[k].im = rowJ[k].im - (a * fi + b * fr);
  }
}

// The same for two rows at once, written for the x87: the reciprocal is
// loaded once for both multipliers, which then stay in registers with the
// pivot-row element of each column, so that only the elements themselves are
// loaded and stored. Every value is computed by the same operations on the same
// operands as above (the products and sums commute bit for bit).
inline void UpdatePair(const TZespol* rowL, TZespol* rowJ, TZespol* rowI, int l, const TZespol& inv) {
  const TZespol* a = rowL + l + 1;
  TZespol* c = rowJ + l + 1;
  TZespol* d = rowI + l + 1;
  int count = kOrder - l;
  asm volatile(
      // f = zJ inv, g = zI inv with zJ = rowJ[l], zI = rowI[l].
      "fldt 16(%[inv])\n\t"      // ii
      "fldt (%[inv])\n\t"        // ir ii
      "fldt (%[zj])\n\t"         // zr ir ii
      "fldt 16(%[zj])\n\t"       // zi zr ir ii
      "fld %%st(1)\n\t"          // zr zi zr ir ii
      "fmul %%st(3), %%st\n\t"   // zr*ir zi zr ir ii
      "fld %%st(1)\n\t"          // zi zr*ir zi zr ir ii
      "fmul %%st(5), %%st\n\t"   // zi*ii zr*ir zi zr ir ii
      "fsubr %%st(1), %%st\n\t"  // fr = zr*ir - zi*ii, zr*ir zi zr ir ii
      "fstp %%st(1)\n\t"         // fr zi zr ir ii
      "fld %%st(2)\n\t"          // zr fr zi zr ir ii
      "fmul %%st(5), %%st\n\t"   // zr*ii fr zi zr ir ii
      "fxch %%st(2)\n\t"         // zi fr zr*ii zr ir ii
      "fmul %%st(4), %%st\n\t"   // zi*ir fr zr*ii zr ir ii
      "fadd %%st(2), %%st\n\t"   // fi = zr*ii + zi*ir, fr zr*ii zr ir ii
      "fstp %%st(3)\n\t"         // fr zr*ii fi ir ii
      "fstp %%st(1)\n\t"         // fr fi ir ii
      "fldt (%[zi])\n\t"         // zr fr fi ir ii
      "fldt 16(%[zi])\n\t"       // zi zr fr fi ir ii
      "fld %%st(1)\n\t"          // zr zi zr fr fi ir ii
      "fmul %%st(5), %%st\n\t"   // zr*ir zi zr fr fi ir ii
      "fld %%st(1)\n\t"          // zi zr*ir zi zr fr fi ir ii
      "fmul %%st(7), %%st\n\t"   // zi*ii zr*ir zi zr fr fi ir ii
      "fsubr %%st(1), %%st\n\t"  // gr zr*ir zi zr fr fi ir ii
      "fstp %%st(1)\n\t"         // gr zi zr fr fi ir ii
      "fld %%st(2)\n\t"          // zr gr zi zr fr fi ir ii
      "fmul %%st(7), %%st\n\t"   // zr*ii gr zi zr fr fi ir ii
      "fxch %%st(2)\n\t"         // zi gr zr*ii zr fr fi ir ii
      "fmul %%st(6), %%st\n\t"   // zi*ir gr zr*ii zr fr fi ir ii
      "fadd %%st(2), %%st\n\t"   // gi gr zr*ii zr fr fi ir ii
      "fstp %%st(3)\n\t"         // gr zr*ii gi fr fi ir ii
      "fstp %%st(1)\n\t"         // gr gi fr fi ir ii
      "fxch %%st(4)\n\t"         // ir gi fr fi gr ii
      "fstp %%st(0)\n\t"         // gi fr fi gr ii
      "fxch %%st(4)\n\t"         // ii fr fi gr gi
      "fstp %%st(0)\n"           // fr fi gr gi
      // For each column: c -= a f, d -= a g.
      "1:\n\t"
      "fldt 16(%[a])\n\t"        // b fr fi gr gi
      "fldt (%[a])\n\t"          // a b fr fi gr gi
      "fld %%st(0)\n\t"          // a a b fr fi gr gi
      "fmul %%st(3), %%st\n\t"   // a*fr a b fr fi gr gi
      "fld %%st(2)\n\t"          // b a*fr a b fr fi gr gi
      "fmul %%st(5), %%st\n\t"   // b*fi a*fr a b fr fi gr gi
      "fsubr %%st(1), %%st\n\t"  // a*fr - b*fi, a*fr a b fr fi gr gi
      "fstp %%st(1)\n\t"         // pr a b fr fi gr gi
      "fldt (%[c])\n\t"          // c.re pr a b fr fi gr gi
      "fsub %%st(1), %%st\n\t"   // c.re - pr, pr a b fr fi gr gi
      "fstpt (%[c])\n\t"         // pr a b fr fi gr gi
      "fstp %%st(0)\n\t"         // a b fr fi gr gi
      "fld %%st(0)\n\t"          // a a b fr fi gr gi
      "fmul %%st(4), %%st\n\t"   // a*fi a b fr fi gr gi
      "fld %%st(2)\n\t"          // b a*fi a b fr fi gr gi
      "fmul %%st(4), %%st\n\t"   // b*fr a*fi a b fr fi gr gi
      "fadd %%st(1), %%st\n\t"   // a*fi + b*fr, a*fi a b fr fi gr gi
      "fstp %%st(1)\n\t"         // pi a b fr fi gr gi
      "fldt 16(%[c])\n\t"        // c.im pi a b fr fi gr gi
      "fsub %%st(1), %%st\n\t"   // c.im - pi, pi a b fr fi gr gi
      "fstpt 16(%[c])\n\t"       // pi a b fr fi gr gi
      "fstp %%st(0)\n\t"         // a b fr fi gr gi
      "fld %%st(0)\n\t"          // a a b fr fi gr gi
      "fmul %%st(5), %%st\n\t"   // a*gr a b fr fi gr gi
      "fld %%st(2)\n\t"          // b a*gr a b fr fi gr gi
      "fmul %%st(7), %%st\n\t"   // b*gi a*gr a b fr fi gr gi
      "fsubr %%st(1), %%st\n\t"  // a*gr - b*gi, a*gr a b fr fi gr gi
      "fstp %%st(1)\n\t"         // pr a b fr fi gr gi
      "fldt (%[d])\n\t"          // d.re pr a b fr fi gr gi
      "fsub %%st(1), %%st\n\t"   // d.re - pr, pr a b fr fi gr gi
      "fstpt (%[d])\n\t"         // pr a b fr fi gr gi
      "fstp %%st(0)\n\t"         // a b fr fi gr gi
      "fld %%st(0)\n\t"          // a a b fr fi gr gi
      "fmul %%st(6), %%st\n\t"   // a*gi a b fr fi gr gi
      "fld %%st(2)\n\t"          // b a*gi a b fr fi gr gi
      "fmul %%st(6), %%st\n\t"   // b*gr a*gi a b fr fi gr gi
      "fadd %%st(1), %%st\n\t"   // a*gi + b*gr, a*gi a b fr fi gr gi
      "fstp %%st(1)\n\t"         // pi a b fr fi gr gi
      "fldt 16(%[d])\n\t"        // d.im pi a b fr fi gr gi
      "fsub %%st(1), %%st\n\t"   // d.im - pi, pi a b fr fi gr gi
      "fstpt 16(%[d])\n\t"       // pi a b fr fi gr gi
      "fstp %%st(0)\n\t"         // a b fr fi gr gi
      "fstp %%st(0)\n\t"         // b fr fi gr gi
      "fstp %%st(0)\n\t"         // fr fi gr gi
      "addq $32, %[a]\n\t"
      "addq $32, %[c]\n\t"
      "addq $32, %[d]\n\t"
      "decl %[n]\n\t"
      "jnz 1b\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      : [a] "+r"(a), [c] "+r"(c), [d] "+r"(d), [n] "+r"(count)
      : [inv] "r"(&inv), [zj] "r"(rowJ + l), [zi] "r"(rowI + l)
      : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

// Exchanges elements l ... 6 of two rows as raw bytes (the x87 would load and
// store every part).
inline void SwapTail(TZespol* a, TZespol* b, int l) {
  for (int c = l; c <= kOrder; ++c) {
    unsigned char t[sizeof(TZespol)];
    std::memcpy(t, &a[c], sizeof t);
    std::memcpy(&a[c], &b[c], sizeof t);
    std::memcpy(&b[c], t, sizeof t);
  }
}

// Pivot search in column l with the diagonal's modulus taken as the library
// takes it, (long double) hypot((double) re, (double) im). The extended
// sqrt(re^2 + im^2) of the narrowed parts is within 2^-62 of the exact
// modulus and glibc's hypot within an ulp of double, 2^-52; a comparison with
// more than 2^-40 of room either way is therefore decided by the estimate, and
// hypot is called only for the near-ties and outside the normal range.
class PivotSearch {
 public:
  explicit PivotSearch(const TZespol& diagonal)
      : re_(static_cast<double>(diagonal.re)), im_(static_cast<double>(diagonal.im)) {
    const TFloat r = re_, i = im_;
    best_ = std::sqrt(r * r + i * i);
    // Also false for NaN.
    estimated_ = best_ >= kSmallest && best_ <= kLargest;
    if (!estimated_) best_ = DiagonalModulus(re_, im_);
  }

  // modulus > best so far; the row becomes the best when it is.
  bool Exceeds(TFloat modulus) {
    if (estimated_) {
      if (modulus > best_ * kAbove) {
        estimated_ = false;
        best_ = modulus;
        return true;
      }
      if (modulus < best_ * kBelow) return false;
      Settle();
    }
    if (modulus > best_) {
      best_ = modulus;
      return true;
    }
    return false;
  }

  // best >= limit (false for NaN).
  bool Reaches(TFloat limit) {
    if (estimated_) {
      if (best_ * kBelow >= limit) return true;
      if (best_ * kAbove < limit) return false;
      Settle();
    }
    return best_ >= limit;
  }

 private:
  void Settle() {
    estimated_ = false;
    best_ = DiagonalModulus(re_, im_);
  }

  static constexpr TFloat kAbove = 1 + 0x1p-40L;
  static constexpr TFloat kBelow = 1 - 0x1p-40L;
  static constexpr TFloat kSmallest = 0x1p-1000L;
  static constexpr TFloat kLargest = 0x1p1000L;

  double re_, im_;
  TFloat best_;
  bool estimated_;
};

TZespol Determinant6(TMacierzeZespol& matrix, double threshold) {
  const TFloat limit = static_cast<TFloat>(threshold);
  TZespol* row[kOrder + 1];
  for (int r = 1; r <= kOrder; ++r) row[r] = matrix[static_cast<std::size_t>(r)].data();

  int swaps = 0;
  for (int l = 1; l <= kOrder; ++l) {
    PivotSearch search(row[l][l]);
    int pivotRow = l;
    for (int i = l + 1; i <= kOrder; ++i) {
      const TZespol& e = row[i][l];
      if (IsZero(e.re) && IsZero(e.im)) continue;  // modulus +0 exceeds nothing
      if (search.Exceeds(ExtendedModulus(e))) pivotRow = i;
    }
    if (!search.Reaches(limit)) return {0, 0};

    TZespol* const rowL = row[l];
    if (pivotRow != l) {
      ++swaps;
      SwapTail(rowL, row[pivotRow], l);
    }

    // Read the pivot afresh: otherwise the compiler keeps the diagonal it
    // loaded for the search in a stack copy, an extra 80-bit store and load.
    asm volatile("" ::: "memory");
    const TZespol inv = SmithReciprocal(rowL[l]);

    // The rows that need the arithmetic, updated two at a time so that each
    // pivot-row element is loaded once for both. Reading parts through the
    // integer unit right after the x87 stored them is slow (the store cannot
    // be forwarded), so the pivot side is inspected only for a zero row.
    TZespol* pending[kOrder];
    int count = 0;
    int pivotSide = -1;  // not inspected yet
    for (int j = l + 1; j <= kOrder; ++j) {
      if (IsZero(row[j][l].re) && IsZero(row[j][l].im)) {
        if (pivotSide < 0) {
          bool ordinary = IsOrdinary(inv);
          for (int k = l + 1; k <= kOrder && ordinary; ++k) ordinary = IsOrdinary(rowL[k]);
          pivotSide = ordinary ? 1 : 0;
        }
        if (pivotSide == 1 && UpdateOfZeroRow(row[j], l, inv, rowL)) continue;
      }
      pending[count++] = row[j];
    }
    int next = 0;
    for (; next + 1 < count; next += 2) UpdatePair(rowL, pending[next], pending[next + 1], l, inv);
    if (next < count) UpdateRow(rowL, pending[next], l, inv);
  }

  TZespol det{1, 0};
  for (int i = 1; i <= kOrder; ++i) det = det * row[i][i];
  if (swaps % 2 != 0) det = det * TZespol{-1, 0};
  return det;
}

#endif  // BLS_X87_KERNELS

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
#if BLS_X87_KERNELS
  if (n == kOrder && progress == nullptr) return Determinant6(matrix, threshold);
#endif
  return PlainDeterminant(matrix, n, threshold, progress);
}

}  // namespace bls
