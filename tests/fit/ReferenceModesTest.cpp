// The yardstick of the fit's tests checked on its own: a layer of the
// substrate's own material leaves the substrate's Rayleigh wave, whose
// velocity is the root of the Rayleigh cubic (mpmath, 30 digits:
// xi^3 - 8 xi^2 + (24 - 16 eta) xi - 16 (1 - eta) = 0, xi = v^2 / vT^2,
// eta = c44 / c11), and nothing else, at every q d.
#include <gtest/gtest.h>

#include "fit/ReferenceModes.h"

namespace bls::test::reference {
namespace {

TEST(ReferenceModes, AHomogeneousHalfSpaceHasOnlyItsRayleighWave) {
  const IsotropicSolid solid{3970, 496, 168};
  const LayerOnSubstrate same{solid, solid};
  for (const TFloat qd : {0.05L, 1.0L, 3.0L}) {
    const std::vector<TFloat> v = ModeVelocities(same, qd);
    ASSERT_EQ(v.size(), 1u) << qd;
    EXPECT_NEAR(static_cast<double>(v[0]), static_cast<double>(5912.41945309174940225815L), 1e-12) << qd;
  }
}

}  // namespace
}  // namespace bls::test::reference
