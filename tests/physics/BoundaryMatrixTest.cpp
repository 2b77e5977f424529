// det_g on plain inputs against surface waves known by other means.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/BoundaryMatrix.h"

namespace bls::test {
namespace {

// Rayleigh velocity of an isotropic half-space from the classical secular
// equation (2 - s)^2 = 4 sqrt(1 - s) sqrt(1 - k s), s = (v/vT)^2, k = c44/c11,
// solved by bisection: an independent reference for det_g.
TFloat RayleighVelocity(TFloat c11, TFloat c44, TFloat rho) {
  const TFloat vT = std::sqrt(c44 * 1e9L / rho);
  const TFloat k = c44 / c11;
  auto f = [k](TFloat s) { return (2 - s) * (2 - s) - 4 * std::sqrt(1 - s) * std::sqrt(1 - k * s); };
  TFloat lo = 0.5L, hi = 0.999999L;  // f(lo) < 0 < f(hi) for any Poisson ratio
  for (int i = 0; i < 200; ++i) {
    const TFloat mid = (lo + hi) / 2;
    (f(mid) < 0 ? lo : hi) = mid;
  }
  return vT * std::sqrt((lo + hi) / 2);
}

TEST(DetG, VanishesAtTheRayleighVelocityOfTheMaterialThatCarriesTheWave) {
  const TFloat d = 59e-9L;  // m
  const Material substrate = IsotropicMaterial(3970, 496, 168);
  const Material layer = IsotropicMaterial(10778, 440, 221);
  struct Case {
    const char* name;
    LayeredHalfSpace system;
    std::vector<TFloat> qds;
    TFloat vR;  // m/s
  };
  const Case cases[] = {
      // The layer only moves the free surface: the substrate's Rayleigh wave
      // at every q*d (those of the window's dispersion plot).
      {"a layer of the substrate's own material",
       {substrate, substrate, d},
       {0.7L, 1.2L, 1.4L},
       RayleighVelocity(496, 164, 3970)},
      // Thirty wavelengths over 2 pi deep, the wave no longer feels the
      // substrate: the layer's own Rayleigh wave, to e^-20 or so.
      {"a layer thick against the wavelength",
       {substrate, layer, d},
       {30},
       RayleighVelocity(440, 109.5L, 10778)},
  };
  TMacierzeZespol scratch;
  ResizeMatrix(scratch, 6, 6);
  for (const Case& c : cases) {
    for (const TFloat qd : c.qds) {
      SCOPED_TRACE(::testing::Message() << c.name << ", q*d " << static_cast<double>(qd));
      const TFloat q = qd / d;
      // Below every bulk velocity det_g is real or imaginary: bisect the
      // component that changes sign across the mode.
      auto component = [&](TFloat v) {
        const TZespol g = DetG(c.system, q, v, scratch);
        return std::fabs(g.re) > std::fabs(g.im) ? g.re : g.im;
      };
      TFloat lo = c.vR * 0.99L, hi = c.vR * 1.01L;
      const bool loNegative = component(lo) < 0;
      ASSERT_NE(loNegative, component(hi) < 0);
      for (int i = 0; i < 60; ++i) {
        const TFloat mid = (lo + hi) / 2;
        ((component(mid) < 0) == loNegative ? lo : hi) = mid;
      }
      EXPECT_NEAR(static_cast<double>((lo + hi) / 2 / c.vR), 1.0, 1e-9);
    }
  }
}

}  // namespace
}  // namespace bls::test
