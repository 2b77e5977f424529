#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "physics/HighPrecisionDetG.h"
#include "physics/LayeredCases.h"
#include "physics/ModeBranches.h"
#include "physics/ModeRoots.h"
#include "physics/RootNotFound.h"

namespace bls::test {
namespace {

std::string Where(const std::string& name, TFloat qd) {
  return name + " at qd " + std::to_string(static_cast<double>(qd));
}

// A layer of the substrate's own material is no layer at all: one mode, the
// half-space's Rayleigh wave (root of the Rayleigh cubic), at every q d.
TEST(ModeBranches, LayerOfTheSubstratesOwnMaterialCarriesOnlyItsRayleighWave) {
  const Material materials[] = {
      IsotropicMaterial(3970, 496, 168),    // the default substrate, Poisson ratio 0.25
      IsotropicMaterial(10778, 440, 221),   // the default layer, 0.33
      IsotropicMaterial(1000, 100, 90),     // nearly incompressible, 0.47
      IsotropicMaterial(2000, 100, -20),    // auxetic, -0.25
      IsotropicMaterial(3500, 1080, 130)};  // diamond-like, 0.11
  const std::vector<TFloat> qd = {0.01L, 0.1L, 1, 3, 10, 30};
  for (const Material& m : materials) {
    const SecularFunction f(m, m);
    const ModeBranches branches = TraceModeBranches(f, qd);
    EXPECT_TRUE(branches.cutOffs.empty());
    const TFloat expected = RayleighVelocity(m);
    for (const ModesAt& at : branches.points) {
      ASSERT_EQ(at.velocity.size(), 1u) << "c12 " << static_cast<double>(m.c12) << " qd " << at.qd;
      EXPECT_NEAR(static_cast<double>(at.velocity[0] / expected), 1, 1e-13)
          << "c12 " << static_cast<double>(m.c12);
    }
  }
}

// q d -> 0: the substrate's Rayleigh wave. The parabola through R at
// q d = 1e-6, 2e-6 and 4e-6 meets q d = 0 at the root of the substrate's
// Rayleigh cubic; a heavy soft layer slows the wave, a stiff light one
// speeds it up.
TEST(ModeBranches, ThinLayersTendToTheSubstratesRayleighVelocity) {
  struct Case {
    LayeredCase pair;
    int sign;  // of v_R - v_R(substrate)
  };
  for (const Case& c : {Case{DefaultPair(), -1}, Case{StiffPair(), 1}, Case{SlowPair(), -1}}) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    const TFloat vR = RayleighVelocity(c.pair.substrate);
    const TFloat v1 = *ModeVelocity(f, 0, 1e-6L), v2 = *ModeVelocity(f, 0, 2e-6L),
                 v4 = *ModeVelocity(f, 0, 4e-6L);
    EXPECT_EQ(v1 > vR ? 1 : -1, c.sign) << c.pair.name;
    EXPECT_NEAR(static_cast<double>((8 * v1 - 6 * v2 + v4) / 3 / vR), 1, 1e-12) << c.pair.name;
  }
}

// A thick soft layer: R is the layer's own Rayleigh wave at its free surface,
// the substrate too deep to matter (exp(-2 alpha q d) ~ 1e-9 at q d = 30).
TEST(ModeBranches, ThickSoftLayersCarryTheLayersRayleighWave) {
  for (const LayeredCase& c : {DefaultPair(), SlowPair()}) {
    const SecularFunction f(c.substrate, c.layer);
    EXPECT_NEAR(static_cast<double>(*ModeVelocity(f, 0, 30) / RayleighVelocity(c.layer)), 1, 1e-8) << c.name;
  }
}

// The interface (Stoneley) wave of two welded half-spaces, from potentials
// phi = A exp(-k a z), psi = B exp(-k b z) above (material 1) and
// phi = C exp(k a' z), psi = D exp(k b' z) below (material 2): continuity of
// u_x, u_z, sigma_zz and sigma_xz at z = 0, with the i of the psi columns
// and of the u_x and sigma_xz rows taken out, is a real 4 x 4 determinant;
// its root between the larger Rayleigh and the smaller transverse velocity,
// by bisection.
TFloat StoneleyVelocity(const Material& above, const Material& below) {
  const auto determinant = [&](TFloat v) {
    const auto decay = [v](const Material& m, TFloat c) {
      return std::sqrt(1 - v * v * m.density / (c * 1e9L));
    };
    const TFloat a1 = decay(above, above.c11), b1 = decay(above, above.c44);
    const TFloat a2 = decay(below, below.c11), b2 = decay(below, below.c44);
    const TFloat s1 = 2 - v * v * above.density / (above.c44 * 1e9L),
                 s2 = 2 - v * v * below.density / (below.c44 * 1e9L);
    const TFloat m1 = above.c44, m2 = below.c44;
    TFloat m[4][4] = {{1, -b1, -1, -b2},
                      {-a1, 1, -a2, -1},
                      {m1 * s1, -2 * m1 * b1, -m2 * s2, -2 * m2 * b2},
                      {-2 * m1 * a1, m1 * s1, -2 * m2 * a2, -m2 * s2}};
    TFloat det = 1;
    for (int k = 0; k < 4; ++k) {
      int pivot = k;
      for (int r = k + 1; r < 4; ++r) {
        if (std::fabs(m[r][k]) > std::fabs(m[pivot][k])) pivot = r;
      }
      if (pivot != k) {
        std::swap(m[k], m[pivot]);
        det = -det;
      }
      det *= m[k][k];
      for (int r = k + 1; r < 4; ++r) {
        const TFloat factor = m[r][k] / m[k][k];
        for (int c = k; c < 4; ++c) m[r][c] -= factor * m[k][c];
      }
    }
    return det;
  };
  TFloat lo = std::max(RayleighVelocity(above), RayleighVelocity(below));
  TFloat hi = std::min(TransverseVelocity(above), TransverseVelocity(below)) * (1 - 1e-15L);
  EXPECT_NE(determinant(lo) < 0, determinant(hi) < 0) << "no interface wave";
  for (int i = 0; i < 200; ++i) {
    const TFloat mid = (lo + hi) / 2;
    ((determinant(mid) < 0) == (determinant(lo) < 0) ? lo : hi) = mid;
  }
  return lo;
}

// A heavy layer a little slower than the substrate: the two admit an
// interface wave, and on a thick layer S1 becomes it (the free surface is
// exp(-2 b q d) ~ 1e-12 away in the layer's transverse decay b).
TEST(ModeBranches, ThickLayersCarryTheInterfaceWaveWhereOneExists) {
  const Material substrate = IsotropicMaterial(3970, 496, 168);
  const Material layer = IsotropicMaterial(12000, 1341, 447);
  const SecularFunction f(substrate, layer);
  EXPECT_NEAR(static_cast<double>(*ModeVelocity(f, 1, 100) / StoneleyVelocity(layer, substrate)), 1, 1e-11);
  EXPECT_NEAR(static_cast<double>(*ModeVelocity(f, 0, 100) / RayleighVelocity(layer)), 1, 1e-11);
}

// Every velocity found is a zero of det_g / (4 gamma_TL gamma_LL) evaluated
// at 256 bits: its real part changes sign within 1e-15 of it. And the number
// of sign changes of that function over a fine velocity grid from half the
// slower transverse velocity to vT_S is the number of modes found.
TEST(ModeBranches, EveryModeIsAZeroOfTheHighPrecisionDeterminantAndNoneIsMissing) {
  struct Case {
    LayeredCase pair;
    std::vector<TFloat> qd;
  };
  const Case cases[] = {{DefaultPair(), {0.3L, 1.2069L, 3.3L, 12, 30}},
                        {StiffPair(), {0.05L, 0.3L, 2}},
                        {SlowPair(), {0.1L, 0.7L, 2}}};
  for (const Case& c : cases) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    const HighPrecisionDetG reference(c.pair.substrate, c.pair.layer, kThicknessM);
    const ModeBranches branches = TraceModeBranches(f, c.qd);
    for (const ModesAt& at : branches.points) {
      SCOPED_TRACE(Where(c.pair.name, at.qd));
      const TFloat q = at.qd / kThicknessM;
      for (const TFloat v : at.velocity) EXPECT_TRUE(reference.zeroNear(v, q, 1e-15L)) << "v " << v;
      const TFloat vLow = f.velocity(f.alphaMax());
      const TFloat vHigh = f.substrateTransverseVelocity() * (1 - 1e-7L);
      EXPECT_EQ(reference.signChanges(vLow, vHigh, q, 600), static_cast<int>(at.velocity.size()));
    }
  }
}

// Where a mode crosses a layer bulk velocity det_g vanishes on the whole
// bulk line; the modes found there must be true zeros (confirmed at 256
// bits), and no other root may sit on the line. The crossings are located
// first (R through the layer's transverse velocity, S1 and S2 through its
// longitudinal one), then every root within 1 m/s of a bulk velocity, at the
// crossings and on a grid of q d, is checked.
TEST(ModeBranches, NoRootSitsOnALayerBulkVelocityUnlessTheDeterminantHasOneThere) {
  const LayeredCase c = DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  const HighPrecisionDetG reference(c.substrate, c.layer, kThicknessM);
  const TFloat vT = TransverseVelocity(c.layer), vL = LongitudinalVelocity(c.layer);
  struct Crossing {
    ModeIndex mode;
    TFloat bulk;
    TFloat qdLow, qdHigh;  // the mode falls through the bulk velocity in between
  };
  std::vector<TFloat> qd = Grid(0.01L, 30, 300);
  for (const Crossing& crossing :
       {Crossing{0, vT, 2, 4}, Crossing{1, vL, 0.85L, 1.5L}, Crossing{2, vL, 2.6L, 3.5L}}) {
    TFloat lo = crossing.qdLow, hi = crossing.qdHigh;
    for (int i = 0; i < 60; ++i) {
      const TFloat mid = (lo + hi) / 2;
      (*ModeVelocity(f, crossing.mode, mid) > crossing.bulk ? lo : hi) = mid;
    }
    ASSERT_NEAR(static_cast<double>(*ModeVelocity(f, crossing.mode, lo)), static_cast<double>(crossing.bulk),
                1e-3);
    qd.push_back(lo);
  }
  int onBulk = 0;
  for (const ModesAt& at : TraceModeBranches(f, qd).points) {
    for (const TFloat v : at.velocity) {
      if (std::fabs(v - vT) > 1 && std::fabs(v - vL) > 1) continue;
      ++onBulk;
      EXPECT_TRUE(reference.zeroNear(v, at.qd / kThicknessM, 1e-15L)) << Where(c.name, at.qd) << " v " << v;
    }
  }
  EXPECT_GE(onBulk, 3);
}

// Continuation is only a speed-up: the same roots and labels as a fresh
// search at every q d, including across cut-offs and where the modes of the
// slow layer pass within a fraction of a m/s of each other.
TEST(ModeBranches, ContinuationFindsTheSameModesAsAFreshSearch) {
  struct Case {
    LayeredCase pair;
    std::vector<TFloat> qd;
  };
  const Case cases[] = {{DefaultPair(), Grid(0.01L, 30, 600)},
                        {StiffPair(), Grid(0.01L, 3, 200)},
                        {SlowPair(), Grid(0.01L, 6, 200)}};
  for (const Case& c : cases) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    const ModeBranches continued = TraceModeBranches(f, c.qd);
    const ModeBranches fresh = TraceModeBranches(f, c.qd, TraceOptions{false});
    for (std::size_t k = 0; k < c.qd.size(); ++k) {
      SCOPED_TRACE(Where(c.pair.name, c.qd[k]));
      const std::vector<TFloat>& a = continued.points[k].velocity;
      const std::vector<TFloat>& b = fresh.points[k].velocity;
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t m = 0; m < a.size(); ++m) {
        EXPECT_NEAR(static_cast<double>(a[m] / b[m]), 1, 1e-15) << ModeName(static_cast<ModeIndex>(m));
      }
    }
  }
}

// d alpha / d(q d) = -F_qd / F_alpha at every root (implicit function
// theorem, from finite differences of F), and its derivative along the
// branch: each mode's step from one q d to the next is the integral of its
// own slope (Hermite's two-point rule, exact to the fifth power of the step;
// within 0.05 of a cut-off, where the branch bends sharply, only to 50 %:
// a stale root is 100 % off, a jump to another branch more). A
// label that jumps to another branch, a stale root or a missing one breaks
// this.
TEST(ModeBranches, EachModeFollowsItsOwnSlopeFromOneQdToTheNext) {
  struct Case {
    LayeredCase pair;
    int minimumSteps;  // the stiff layer's R ends at q d = 0.53
  };
  for (const Case& cs : {Case{DefaultPair(), 50000}, Case{StiffPair(), 100}}) {
    const LayeredCase& c = cs.pair;
    const SecularFunction f(c.substrate, c.layer);
    const std::vector<TFloat> qd = Grid(0.01L, 30, 6000);
    const ModeBranches branches = TraceModeBranches(f, qd);
    const auto nearCutOff = [&branches](TFloat x) {
      for (const CutOff& cut : branches.cutOffs) {
        if (std::fabs(x - cut.qd) < 0.05L) return true;
      }
      return false;
    };
    const auto slope = [&f](TFloat alpha, TFloat x) {
      const TFloat h = 1e-8L;
      const TFloat inQd = (f.value(alpha, x + h) - f.value(alpha, x - h)) / (2 * h);
      const TFloat inAlpha = (f.value(alpha + h, x) - f.value(alpha - h, x)) / (2 * h);
      return -inQd / inAlpha;
    };
    const auto curvature = [&slope](TFloat alpha, TFloat x) {
      const TFloat h = 1e-5L;
      const TFloat s = slope(alpha, x);
      return (slope(alpha + s * h, x + h) - slope(alpha - s * h, x - h)) / (2 * h);
    };
    // Slope and its derivative along the branch at every root.
    std::vector<std::vector<std::pair<TFloat, TFloat>>> derivatives;
    for (const ModesAt& at : branches.points) {
      derivatives.emplace_back();
      for (const TFloat alpha : at.alpha)
        derivatives.back().emplace_back(slope(alpha, at.qd), curvature(alpha, at.qd));
    }
    int steps = 0;
    for (std::size_t k = 1; k < qd.size(); ++k) {
      const ModesAt& a = branches.points[k - 1];
      const ModesAt& b = branches.points[k];
      const TFloat h = b.qd - a.qd;
      for (std::size_t m = 0; m < std::min(a.alpha.size(), b.alpha.size()); ++m) {
        const auto [slopeA, curvatureA] = derivatives[k - 1][m];
        const auto [slopeB, curvatureB] = derivatives[k][m];
        const TFloat step = b.alpha[m] - a.alpha[m];
        const TFloat predicted = h / 2 * (slopeA + slopeB) + h * h / 12 * (curvatureA - curvatureB);
        const TFloat tolerance = nearCutOff(a.qd) || nearCutOff(b.qd) ? 0.5L : 1e-4L;
        EXPECT_NEAR(static_cast<double>(step), static_cast<double>(predicted),
                    static_cast<double>(tolerance * std::fabs(step) + 1e-10L))
            << Where(c.name, b.qd) << " " << ModeName(static_cast<ModeIndex>(m));
        ++steps;
      }
    }
    EXPECT_GT(steps, cs.minimumSteps) << c.name;
  }
}

// The number of roots a plain search finds at a q d is 1 plus the cut-offs
// below it (lower ones add a mode, an upper one removes R).
TEST(ModeBranches, ModeCountIsOnePlusTheCutOffsBelow) {
  for (const LayeredCase& c : {DefaultPair(), StiffPair(), SlowPair()}) {
    const SecularFunction f(c.substrate, c.layer);
    const std::vector<CutOff> cutOffs = FindCutOffs(f, 30);
    for (const TFloat qd : Grid(0.01L, 30, 250)) {
      int expected = 1;
      for (const CutOff& cut : cutOffs) {
        if (cut.qd < qd) expected += cut.lower ? 1 : -1;
      }
      EXPECT_EQ(static_cast<int>(ScanRoots(f, qd, 0, false).size()), expected) << Where(c.name, qd);
    }
  }
}

// When the search cannot produce the modes the cut-offs call for, the
// answer is an error naming q d and the counts, never a shorter list.
TEST(ModeBranches, AModeThatCannotBeFoundIsAnError) {
  const LayeredCase c = DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  ASSERT_EQ(RootsAt(f, 1, CountRange{2, 2}).size(), 2u);
  try {
    RootsAt(f, 1, CountRange{3, 3});
    ADD_FAILURE() << "three modes found at q d = 1";
  } catch (const RootNotFound& e) {
    const std::string text = e.what();
    const std::string start =
        "root not found: at q*d = 1 3 modes should lie below the substrate's "
        "transverse velocity 6427.27";  // sqrt(164e9 / 3970)
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.substr(text.size() - 13), " m/s, 2 found");
  }
}

TEST(ModeBranches, QdOutsideTheTracedRangeIsRefused) {
  const LayeredCase c = DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  for (const TFloat qd : {0.0L, -1.0L, 100.5L, std::numeric_limits<TFloat>::quiet_NaN(),
                          std::numeric_limits<TFloat>::infinity()}) {
    EXPECT_THROW(TraceModeBranches(f, {1, qd}), std::invalid_argument) << qd;
  }
}

}  // namespace
}  // namespace bls::test
