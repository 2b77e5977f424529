#include "physics/BoundaryMatrix.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/AlgeLin.h"
#include "numeric/X87.h"

// One evaluation runs for every scan step, measured point and map cell, so the
// matrix is filled with as few 80-bit loads and stores as the formulas allow
// (on the x87 each costs several arithmetic operations): each column group is
// written in one pass from its wave's gamma and phase factors, constants and
// copies go through the integer unit, and each partial wave is specialised on
// its branch so that the known zero part of gamma (and of the phase factors
// below the bulk velocity) enters the complex products as a constant. The
// products themselves are kept whole, zero factors included: a product with a
// zero part still gives a signed zero, or NaN against an infinity, and those
// reach the determinant's bits.
#define BLS_INLINE inline __attribute__((always_inline))

namespace bls {

namespace {

#if BLS_X87_KERNELS
// Stores through the integer unit: a constant, or a copy of an element just
// written, needs no trip through the x87 (whose 80-bit stores are slow).
BLS_INLINE void StoreBits(TFloat& x, std::uint64_t significand, std::uint16_t signExponent) {
  std::memcpy(&x, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signExponent, sizeof signExponent);
}
BLS_INLINE void StoreReal(TZespol& z, std::uint64_t significand, std::uint16_t signExponent) {
  StoreBits(z.re, significand, signExponent);
  StoreBits(z.im, 0, 0);  // +0
}
BLS_INLINE void StoreZero(TZespol& z) { StoreReal(z, 0, 0); }
BLS_INLINE void StoreOne(TZespol& z) { StoreReal(z, 0x8000000000000000u, 0x3fff); }
BLS_INLINE void StoreMinusOne(TZespol& z) { StoreReal(z, 0x8000000000000000u, 0xbfff); }
BLS_INLINE void CopyParts(TFloat& to, const TFloat& from) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &from, sizeof significand);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&from) + 8, sizeof signExponent);
  StoreBits(to, significand, signExponent);
}
BLS_INLINE void Copy(TZespol& to, const TZespol& from) {
  CopyParts(to.re, from.re);
  CopyParts(to.im, from.im);
}
// A part that the branch makes a constant +0 (0 - 0, or gamma's zero part).
BLS_INLINE void Put(TFloat& to, TFloat x) {
  if (__builtin_constant_p(x) && x == 0 && !std::signbit(x)) {
    StoreBits(to, 0, 0);
  } else {
    to = x;
  }
}
#else
// Elsewhere the same values by plain assignment.
BLS_INLINE void StoreZero(TZespol& z) { z = TZespol{0, 0}; }
BLS_INLINE void StoreOne(TZespol& z) { z = TZespol{1, 0}; }
BLS_INLINE void StoreMinusOne(TZespol& z) { z = TZespol{-1, 0}; }
BLS_INLINE void Copy(TZespol& to, const TZespol& from) { to = from; }
BLS_INLINE void Put(TFloat& to, TFloat x) { to = x; }
#endif
// z = (re, im) * (er, ei), the complex product written out.
BLS_INLINE void StoreProduct(TZespol& z, TFloat re, TFloat im, TFloat er, TFloat ei) {
  z.re = re * er - im * ei;
  z.im = re * ei + im * er;
}

// rho v^2 / (c * 1e9): the squared ratio of v to a bulk velocity.
BLS_INLINE TFloat VelocityRatio(TFloat v2, TFloat rho, TFloat modulusGPa) {
  return (v2 * rho) / (modulusGPa * kPascalPerGPa);
}

// The row pointers of the 1-based matrix, read once.
struct Rows {
  explicit Rows(TMacierzeZespol& m)
      : r1(m[1].data()),
        r2(m[2].data()),
        r3(m[3].data()),
        r4(m[4].data()),
        r5(m[5].data()),
        r6(m[6].data()) {}
  TZespol *r1, *r2, *r3, *r4, *r5, *r6;
};

// Each Fill below writes the column group of one partial wave from gamma
// (g) and the phase factors E- (em) and E+ (ep), term by term as the complex
// formulas of the boundary conditions evaluate them: gamma^2 = g g, 1 - g^2,
// g^2 - 1, scalings s (re, im), products (a, b)(c, d) = (ac - bd, ad + bc).
// The elastic constants are read from the material where they are used
// rather than held in the few x87 registers.

// Columns 3 and 5: the layer's transverse wave with phase E- and E+.
BLS_INLINE void FillTransverse(const Rows& m, const Material& mat, TFloat q, TZespol g, TZespol em,
                               TZespol ep) {
  Put(m.r1[3].re, 0 - g.re);
  Put(m.r1[3].im, 0 - g.im);
  Put(m.r1[5].re, g.re);
  Put(m.r1[5].im, g.im);
  StoreMinusOne(m.r2[3]);
  StoreMinusOne(m.r2[5]);
  const TFloat g2r = g.re * g.re - g.im * g.im;
  const TFloat g2i = g.re * g.im + g.im * g.re;
  // K c44 q (gamma^2 - 1) in both columns.
  const TFloat shear = kPascalPerGPa * mat.c44 * q;
  m.r3[3].re = shear * (g2r - 1);
  m.r3[3].im = shear * (g2i - 0);
  Copy(m.r3[5], m.r3[3]);
  // q (1 - gamma^2) E-+.
  const TFloat fr = q * (1 - g2r);
  const TFloat fi = q * (0 - g2i);
  StoreProduct(m.r5[3], fr, fi, em.re, em.im);
  StoreProduct(m.r5[5], fr, fi, ep.re, ep.im);
  // +-(c11 - c12) K q gamma, and the same times E-+ at the free surface.
  const TFloat kq = kPascalPerGPa * q;
  const TFloat sr = kq * g.re;
  const TFloat si = kq * g.im;
  const TFloat d = mat.c11 - mat.c12;
  m.r4[3].re = d * sr;
  m.r4[3].im = d * si;
  StoreProduct(m.r6[5], d * sr, d * si, ep.re, ep.im);
  const TFloat nd = mat.c12 - mat.c11;
  m.r4[5].re = nd * sr;
  m.r4[5].im = nd * si;
  StoreProduct(m.r6[3], nd * sr, nd * si, em.re, em.im);
}

// Columns 4 and 6: the layer's longitudinal wave with phase E- and E+.
BLS_INLINE void FillLongitudinal(const Rows& m, const Material& mat, TFloat q, TZespol g, TZespol em,
                                 TZespol ep) {
  StoreMinusOne(m.r1[4]);
  StoreMinusOne(m.r1[6]);
  Put(m.r2[4].re, g.re);
  Put(m.r2[4].im, g.im);
  Put(m.r2[6].re, 0 - g.re);
  Put(m.r2[6].im, 0 - g.im);
  // +-2 K c44 q gamma.
  const TFloat shear = 2 * kPascalPerGPa * mat.c44 * q;
  m.r3[4].re = shear * g.re;
  m.r3[4].im = shear * g.im;
  const TFloat shearMinus = -2 * kPascalPerGPa * mat.c44 * q;
  m.r3[6].re = shearMinus * g.re;
  m.r3[6].im = shearMinus * g.im;
  // -+2 q gamma E-+.
  const TFloat twoQ = 2 * q;
  StoreProduct(m.r5[6], twoQ * g.re, twoQ * g.im, ep.re, ep.im);
  const TFloat minusTwoQ = -2 * q;
  StoreProduct(m.r5[4], minusTwoQ * g.re, minusTwoQ * g.im, em.re, em.im);
  // c11 gamma^2 + c12, the normal stress: -K q times it at the interface,
  // K q times it times E-+ at the free surface.
  const TFloat g2r = g.re * g.re - g.im * g.im;
  const TFloat g2i = g.re * g.im + g.im * g.re;
  const TFloat nr = mat.c11 * g2r + mat.c12;
  const TFloat ni = mat.c11 * g2i + 0;
  const TFloat mkq = -kPascalPerGPa * q;
  m.r4[4].re = mkq * nr;
  m.r4[4].im = mkq * ni;
  Copy(m.r4[6], m.r4[4]);
  const TFloat kq = kPascalPerGPa * q;
  StoreProduct(m.r6[4], kq * nr, kq * ni, em.re, em.im);
  StoreProduct(m.r6[6], kq * nr, kq * ni, ep.re, ep.im);
}

// Above the bulk velocity (1 - x < 0) gamma = beta is real and the phase
// factors oscillate; at or below it gamma = -i alpha and they are real
// exponentials. Both factors of a propagating wave come from one sincos:
// glibc's extended sine is odd and its cosine even to the bit for every finite
// argument, so sin(-p) = -sin(p) and cos(-p) = cos(p). For an infinite or NaN
// phase they are not (the sign of the NaN differs), so those take the calls
// as written.
template <class Fill>
BLS_INLINE void LayerWave(TFloat x, TFloat qd, Fill fill) {
  if (1 - x < 0) {
    const TFloat beta = std::sqrt(x - 1);
    const TFloat phase = beta * qd;
    if (std::isfinite(phase)) {
      TFloat s, c;
      ::sincosl(phase, &s, &c);
      fill(TZespol{beta, 0}, TZespol{c, -s}, TZespol{c, s});
    } else {
      fill(TZespol{beta, 0}, TZespol{std::cos(-phase), std::sin(-phase)},
           TZespol{std::cos(phase), std::sin(phase)});
    }
  } else {
    const TFloat alpha = std::sqrt(1 - x);
    const TFloat decay = alpha * qd;
    fill(TZespol{0, -alpha}, TZespol{std::exp(-decay), 0}, TZespol{std::exp(decay), 0});
  }
}

// Column 1: the substrate's transverse wave, rows 1 ... 4.
BLS_INLINE void FillSubstrateTransverse(const Rows& m, const Material& mat, TFloat q, TZespol g) {
  Put(m.r1[1].re, 0 - g.re);
  Put(m.r1[1].im, 0 - g.im);
  StoreOne(m.r2[1]);
  // K c44 q (1 - gamma^2).
  const TFloat shear = kPascalPerGPa * mat.c44 * q;
  const TFloat g2r = g.re * g.re - g.im * g.im;
  const TFloat g2i = g.re * g.im + g.im * g.re;
  m.r3[1].re = shear * (1 - g2r);
  m.r3[1].im = shear * (0 - g2i);
  // (c11 - c12) K q gamma.
  const TFloat kq = kPascalPerGPa * q;
  const TFloat d = mat.c11 - mat.c12;
  m.r4[1].re = d * (kq * g.re);
  m.r4[1].im = d * (kq * g.im);
}

// Column 2: the substrate's longitudinal wave, rows 1 ... 4.
BLS_INLINE void FillSubstrateLongitudinal(const Rows& m, const Material& mat, TFloat q, TZespol g) {
  StoreOne(m.r1[2]);
  Put(m.r2[2].re, g.re);
  Put(m.r2[2].im, g.im);
  // 2 K c44 q gamma.
  const TFloat shear = 2 * kPascalPerGPa * mat.c44 * q;
  m.r3[2].re = shear * g.re;
  m.r3[2].im = shear * g.im;
  // K q (c11 gamma^2 + c12).
  const TFloat kq = kPascalPerGPa * q;
  const TFloat g2r = g.re * g.re - g.im * g.im;
  const TFloat g2i = g.re * g.im + g.im * g.re;
  m.r4[2].re = kq * (mat.c11 * g2r + mat.c12);
  m.r4[2].im = kq * (mat.c11 * g2i + 0);
}

template <class Fill>
BLS_INLINE void SubstrateWave(TFloat x, Fill fill) {
  if (1 - x < 0) {
    fill(TZespol{std::sqrt(x - 1), 0});
  } else {
    fill(TZespol{0, -std::sqrt(1 - x)});
  }
}

// The whole fill, inlined into both entry points: a det_g evaluation should
// not pay for a call that passes two 80-bit arguments on.
BLS_INLINE void Fill(const LayeredHalfSpace& system, TFloat q, TFloat v, TMacierzeZespol& matrix) {
  const Material& layer = system.layer;
  const Material& substrate = system.substrate;
  const Rows m(matrix);

  const TFloat v2 = v * v;
  const TFloat qd = q * system.thicknessM;

  StoreZero(m.r5[1]);
  StoreZero(m.r5[2]);
  StoreZero(m.r6[1]);
  StoreZero(m.r6[2]);

  LayerWave(
      VelocityRatio(v2, layer.density, layer.c44),
      qd, [&](TZespol g, TZespol em, TZespol ep) __attribute__((always_inline)) {
        FillTransverse(m, layer, q, g, em, ep);
      });
  LayerWave(
      VelocityRatio(v2, layer.density, layer.c11),
      qd, [&](TZespol g, TZespol em, TZespol ep) __attribute__((always_inline)) {
        FillLongitudinal(m, layer, q, g, em, ep);
      });
  SubstrateWave(
      VelocityRatio(v2, substrate.density, substrate.c44), [&](TZespol g) __attribute__((always_inline)) {
        FillSubstrateTransverse(m, substrate, q, g);
      });
  SubstrateWave(
      VelocityRatio(v2, substrate.density, substrate.c11), [&](TZespol g) __attribute__((always_inline)) {
        FillSubstrateLongitudinal(m, substrate, q, g);
      });
}

}  // namespace

TFloat Modulus(TZespol z) { return std::sqrt(z.re * z.re + z.im * z.im); }

void BuildBoundaryMatrix(const LayeredHalfSpace& system, TFloat q, TFloat v, TMacierzeZespol& matrix) {
  Fill(system, q, v, matrix);
}

TZespol DetG(const LayeredHalfSpace& system, TFloat q, TFloat v, TMacierzeZespol& scratch) {
  Fill(system, q, v, scratch);
  return Determinant(scratch, kDetGThreshold, nullptr);
}

}  // namespace bls
