#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/HighPrecisionDetG.h"
#include "physics/LayeredCases.h"
#include "physics/SecularFunction.h"

namespace bls::test {
namespace {

// det_g / (4 gamma_TL gamma_LL) = F (K q c44_S)^3 q: the rows of F are scaled
// by K q c44_S (stresses) and q (free-surface shear).
TFloat ReducedScale(const Material& substrate, TFloat q) {
  const TFloat stress = kPascalPerGPa * q * substrate.c44;
  return stress * stress * stress * q;
}

// Velocities to check at: right at and around both layer bulk velocities
// (where det_g has its false zeros), and spread over the searched range.
std::vector<TFloat> CheckVelocities(const LayeredCase& c, const SecularFunction& f) {
  std::vector<TFloat> v;
  const TFloat vLow = f.velocity(f.alphaMax());
  const TFloat vHigh = f.substrateTransverseVelocity();
  for (const TFloat bulk : {TransverseVelocity(c.layer), LongitudinalVelocity(c.layer)}) {
    if (bulk <= vLow || bulk >= vHigh) continue;
    for (const TFloat offset : {-1e-5L, -1e-9L, 0.0L, 1e-9L, 1e-5L}) v.push_back(bulk * (1 + offset));
  }
  for (int k = 0; k <= 12; ++k) v.push_back(vLow + (vHigh - vLow) * (k + 0.5L) / 13);
  return v;
}

// F, from both of its evaluations, against det_g of the boundary matrix at
// 256 bits divided by 4 gamma_TL gamma_LL: the same function everywhere below
// vT_S, also exactly at the layer's bulk velocities where det_g itself
// vanishes, and at a thick layer where F's terms span thirty orders of
// magnitude. Below vT_S F is real: its complex evaluation has no imaginary
// part beyond rounding.
TEST(SecularFunction, IsTheBoundaryDeterminantWithoutItsFalseZeros) {
  for (const LayeredCase& c : {DefaultPair(), StiffPair(), SlowPair()}) {
    const SecularFunction f(c.substrate, c.layer);
    const HighPrecisionDetG reference(c.substrate, c.layer, kThicknessM);
    for (const TFloat qd : {0.01L, 1.2069L, 4.0L, 30.0L}) {
      const TFloat q = qd / kThicknessM;
      const TFloat scale = ReducedScale(c.substrate, q);
      for (const TFloat v : CheckVelocities(c, f)) {
        SCOPED_TRACE(c.name + " qd " + std::to_string(static_cast<double>(qd)) + " v " +
                     std::to_string(static_cast<double>(v)));
        const std::complex<long double> expected = reference.reduced(v, q);
        ASSERT_LT(std::abs(expected.imag()), 1e-30L * std::abs(expected.real()));
        const TFloat alpha = f.alpha(v);
        const TFloat real = f.value(alpha, qd) * scale;
        const ComplexTFloat complex = f.complexValue(alpha, qd) * scale;
        EXPECT_LT(std::fabs(real / expected.real() - 1), 1e-14L) << real << " vs " << expected.real();
        EXPECT_LT(std::fabs(complex.real() / expected.real() - 1), 1e-14L);
        EXPECT_LT(std::fabs(complex.imag()), 1e-16L * std::fabs(complex.real()));
      }
    }
  }
}

// The complex evaluation is analytic in alpha, on both sides of alpha = 0
// and off the real axis (the continuation the leaky modes take): its
// derivative along the real and the imaginary direction agree
// (Cauchy-Riemann), for thin and thick layers (both column forms).
TEST(SecularFunction, ComplexEvaluationIsAnalyticInAlpha) {
  const LayeredCase c = DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  const TFloat h = 1e-7L;
  const ComplexTFloat i(0, 1);
  for (const TFloat qd : {0.3L, 2.0L, 20.0L}) {
    for (const ComplexTFloat alpha :
         {ComplexTFloat(0.0L, 0.0L), ComplexTFloat(-0.05L, 0.02L), ComplexTFloat(0.1L, -0.03L),
          ComplexTFloat(0.4L, 0.1L), ComplexTFloat(0.8L, -0.01L)}) {
      SCOPED_TRACE("qd " + std::to_string(static_cast<double>(qd)) + " alpha " +
                   std::to_string(static_cast<double>(alpha.real())) + " " +
                   std::to_string(static_cast<double>(alpha.imag())));
      const ComplexTFloat alongReal =
          (f.complexValue(alpha + h, qd) - f.complexValue(alpha - h, qd)) / (2 * h);
      const ComplexTFloat alongImag =
          (f.complexValue(alpha + i * h, qd) - f.complexValue(alpha - i * h, qd)) / (TFloat(2) * i * h);
      EXPECT_LT(std::abs(alongReal - alongImag), 1e-8L * std::abs(alongReal));
      if (alpha.imag() == 0) {
        EXPECT_LT(std::fabs(f.complexValue(alpha, qd).real() - f.value(alpha.real(), qd)),
                  1e-15L * std::fabs(f.value(alpha.real(), qd)));
      }
    }
  }
}

TEST(SecularFunction, VelocityAndAlphaAreInverse) {
  const LayeredCase c = DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  const TFloat vTS = std::sqrt(164e9L / 3970);
  EXPECT_NEAR(static_cast<double>(f.substrateTransverseVelocity()), static_cast<double>(vTS),
              static_cast<double>(1e-12L * vTS));
  EXPECT_EQ(f.velocity(0), f.substrateTransverseVelocity());
  EXPECT_EQ(f.alpha(f.substrateTransverseVelocity()), 0);
  // Half the layer's transverse velocity, the slower one.
  EXPECT_NEAR(static_cast<double>(f.velocity(f.alphaMax())),
              static_cast<double>(std::sqrt(109.5e9L / 10778) / 2), 1e-9);
  for (const TFloat v : {100.0L, 3000.0L, 6400.0L}) {
    EXPECT_NEAR(static_cast<double>(f.velocity(f.alpha(v))), static_cast<double>(v),
                static_cast<double>(1e-15L * vTS));
  }
}

}  // namespace
}  // namespace bls::test
