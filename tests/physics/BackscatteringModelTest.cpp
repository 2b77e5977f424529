#include <gtest/gtest.h>

#include "physics/BackscatteringModel.h"

namespace bls::test {
namespace {

// 532 nm, a 59 nm layer and v = 3848 m/s; the expected values are 4 pi
// sin(theta) / lambda, q d and 2 v sin(theta) / lambda evaluated with 30
// digits (mpmath), so they carry the exact pi.
TEST(BackscatteringModel, WaveNumberQdAndFrequencyWithExactPi) {
  struct Case {
    double angleDeg;
    long double q, qd, frequencyGHz;
  };
  const Case cases[] = {
      {40, 15183284.45420883734234L, 0.8958137827983214031982L, 9.298671887495501231916L},
      {77, 23015592.76245944280322L, 1.35791997298510712539L, 14.09539853117889157677L},
      {90, 23620997.39541197923656L, 1.393638846329306774957L, 14.46616541353383458647L},
      {0.5, 206129.472278060895974L, 0.01216163886440559286246L, 0.1262395060065522621988L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angleDeg);
    const TFloat a = c.angleDeg;
    EXPECT_NEAR(static_cast<double>(BackscatteringWaveNumber(a, 532)), static_cast<double>(c.q),
                static_cast<double>(c.q * 1e-17L));
    EXPECT_NEAR(static_cast<double>(BackscatteringQd(a, 532, 59)), static_cast<double>(c.qd),
                static_cast<double>(c.qd * 1e-17L));
    EXPECT_NEAR(static_cast<double>(BackscatteringFrequencyGHz(3848, a, 532)),
                static_cast<double>(c.frequencyGHz), static_cast<double>(c.frequencyGHz * 1e-17L));
    EXPECT_NEAR(static_cast<double>(BackscatteringVelocity(c.frequencyGHz, a, 532)), 3848.0,
                static_cast<double>(3848 * 1e-17L));
  }
}

}  // namespace
}  // namespace bls::test
