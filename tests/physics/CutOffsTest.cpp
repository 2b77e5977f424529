#include <gtest/gtest.h>

#include <vector>

#include "physics/CutOffs.h"
#include "physics/HighPrecisionDetG.h"
#include "physics/LayeredCases.h"
#include "physics/ModeBranches.h"

namespace bls::test {
namespace {

bool SignChangesInQd(const HighPrecisionDetG& reference, TFloat qd, TFloat width) {
  const TFloat q = qd / kThicknessM;
  const long double below = reference.reducedAtSubstrateTransverse(q, -width).real();
  const long double above = reference.reducedAtSubstrateTransverse(q, width).real();
  return (below < 0) != (above < 0);
}

// A cut-off is where a mode has the substrate's transverse velocity: det_g /
// (4 gamma_TL gamma_LL) at v = vT_S, evaluated at 256 bits, changes sign
// within 1e-12 of every cut-off found, and as often over a fine q d grid as
// cut-offs are found. The default soft layer has only lower cut-offs, S1,
// S2, ... in order; the stiff layer one upper cut-off, R's.
TEST(CutOffs, AreTheZerosOfTheDeterminantAtTheSubstratesTransverseVelocity) {
  struct Case {
    LayeredCase pair;
    TFloat qdMax;
    bool soft;
  };
  for (const Case& c :
       {Case{DefaultPair(), 30, true}, Case{StiffPair(), 30, false}, Case{SlowPair(), 4, true}}) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    const HighPrecisionDetG reference(c.pair.substrate, c.pair.layer, kThicknessM);
    const std::vector<CutOff> cutOffs = FindCutOffs(f, c.qdMax);
    for (std::size_t k = 0; k < cutOffs.size(); ++k) {
      SCOPED_TRACE(c.pair.name + " cut-off " + std::to_string(k));
      EXPECT_TRUE(SignChangesInQd(reference, cutOffs[k].qd, 1e-12L));
      if (c.soft) {
        EXPECT_TRUE(cutOffs[k].lower);
        EXPECT_EQ(cutOffs[k].mode, static_cast<ModeIndex>(k + 1));
      }
    }
    if (!c.soft) {
      ASSERT_EQ(cutOffs.size(), 1u);
      EXPECT_FALSE(cutOffs[0].lower);
      EXPECT_EQ(cutOffs[0].mode, 0);
    }
    const int samples = 1500;
    int changes = 0;
    long double previous = reference.reducedAtSubstrateTransverse(1e-3L / kThicknessM, 0).real();
    for (int k = 1; k <= samples; ++k) {
      const TFloat qd = c.qdMax * k / samples;
      const long double value = reference.reducedAtSubstrateTransverse(qd / kThicknessM, 0).real();
      if ((value < 0) != (previous < 0)) ++changes;
      previous = value;
    }
    EXPECT_EQ(changes, static_cast<int>(cutOffs.size())) << c.pair.name;
  }
}

// Near a cut-off vT_S - v grows like the square of the distance in q d: a
// Sezawa mode is found just above its cut-off, a hundred times closer to
// vT_S at a tenth of the distance, and not below it. The stiff layer's R
// does the same the other way round.
TEST(CutOffs, ModesStartAndEndThere) {
  struct Case {
    LayeredCase pair;
    ModeIndex mode;
  };
  for (const Case& c : {Case{DefaultPair(), 1}, Case{DefaultPair(), 2}, Case{StiffPair(), 0}}) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    const std::vector<CutOff> cutOffs = FindCutOffs(f, 5);
    const CutOff* cut = nullptr;
    for (const CutOff& x : cutOffs) {
      if (x.mode == c.mode) cut = &x;
    }
    ASSERT_NE(cut, nullptr) << c.pair.name;
    const TFloat vT = f.substrateTransverseVelocity();
    TFloat below[2] = {};
    int k = 0;
    for (const TFloat distance : {1e-5L, 1e-6L}) {
      const TFloat inside = cut->qd + (cut->lower ? distance : -distance);
      const TFloat outside = cut->qd - (cut->lower ? distance : -distance);
      const std::optional<TFloat> v = ModeVelocity(f, c.mode, inside);
      ASSERT_TRUE(v.has_value()) << c.pair.name << " " << ModeName(c.mode) << " at " << inside;
      EXPECT_LT(*v, vT);
      below[k++] = vT - *v;
      EXPECT_FALSE(ModeVelocity(f, c.mode, outside).has_value()) << c.pair.name << " " << ModeName(c.mode);
    }
    EXPECT_NEAR(static_cast<double>(below[0] / below[1]), 100, 1) << c.pair.name << " " << ModeName(c.mode);
  }
}

TEST(CutOffs, ExpectedCountIsAmbiguousOnlyRightAtACutOff) {
  const std::vector<CutOff> cutOffs = {{1, 0.8L, true}, {2, 2.5L, true}, {2, 4, false}};
  const auto count = [&cutOffs](TFloat qd) {
    const CountRange r = ExpectedModeCount(cutOffs, qd);
    return std::pair<int, int>(r.lo, r.hi);
  };
  EXPECT_EQ(count(0.5L), std::make_pair(1, 1));
  EXPECT_EQ(count(0.8L), std::make_pair(1, 2));
  EXPECT_EQ(count(1), std::make_pair(2, 2));
  EXPECT_EQ(count(3), std::make_pair(3, 3));
  EXPECT_EQ(count(4), std::make_pair(2, 3));
  EXPECT_EQ(count(5), std::make_pair(2, 2));
}

}  // namespace
}  // namespace bls::test
