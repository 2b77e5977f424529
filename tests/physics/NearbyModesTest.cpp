#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "physics/LayeredCases.h"
#include "physics/ModeBranches.h"
#include "physics/NearbyModes.h"

namespace bls::test {
namespace {

// A walk through nearby structures, each solved from the two before it as a
// map's column does, and afresh where that is refused.
struct Walk {
  std::vector<ModeSeed> last, beforeLast;
  int near = 0, refused = 0;

  ModeBranches step(const SecularFunction& f, const std::vector<TFloat>& qd) {
    const ModeBranches fresh = TraceModeBranches(f, qd);
    std::optional<std::vector<ModeSeed>> seeds;
    if (!last.empty()) seeds = ModesNear(f, qd, last, beforeLast.empty() ? nullptr : &beforeLast);
    if (seeds) {
      ++near;
      beforeLast = std::move(last);
      last = std::move(*seeds);
    } else {
      refused += last.empty() ? 0 : 1;
      beforeLast.clear();
      last = SeedModes(f, fresh);
    }
    return fresh;
  }
};

// Along a walk in one constant that moves the cut-offs across the q d of the
// list, every solve from the neighbours gives the modes of a fresh search,
// and every step across which a mode count changes is refused.
TEST(NearbyModes, StartingFromTheNeighboursGivesTheFreshSearchesModesAndRefusesACountChange) {
  struct Case {
    LayeredCase pair;
    bool layer;   // which material's c11 the walk moves ...
    TFloat from;  // ... from this share of its value, 61 steps of 0.5 %
    std::vector<TFloat> qd;
  };
  const Case cases[] = {{DefaultPair(), false, 0.85L, Grid(0.5L, 6, 12)},
                        {DefaultPair(), true, 0.85L, Grid(0.5L, 6, 12)},
                        // R's upper cut-off moves from q d 0.47 to 0.59.
                        {StiffPair(), false, 0.85L, Grid(0.3L, 0.9L, 13)},
                        // Modes of both families crowd and pass close by.
                        {SlowPair(), true, 1, Grid(0.3L, 5, 12)}};
  for (const Case& c : cases) {
    Walk walk;
    std::vector<std::size_t> lastCounts;
    int countChanges = 0;
    const Material start = c.layer ? c.pair.layer : c.pair.substrate;
    for (int k = 0; k <= 60; ++k) {
      const Material moved = IsotropicMaterial(start.density, start.c11 * (c.from + 0.005L * k), start.c12);
      const SecularFunction f(c.layer ? c.pair.substrate : moved, c.layer ? moved : c.pair.layer);
      const int nearBefore = walk.near;
      const ModeBranches fresh = walk.step(f, c.qd);
      const std::string where = c.pair.name + " step " + std::to_string(k);

      std::vector<std::size_t> counts;
      for (const ModesAt& at : fresh.points) counts.push_back(at.velocity.size());
      const bool countChanged = !lastCounts.empty() && counts != lastCounts;
      countChanges += countChanged ? 1 : 0;
      if (countChanged) {
        EXPECT_EQ(walk.near, nearBefore) << where << ": a changed count taken over";
      }
      lastCounts = counts;

      if (walk.near == nearBefore) continue;
      for (std::size_t q = 0; q < c.qd.size(); ++q) {
        const std::vector<TFloat>& alpha = walk.last[q].alpha;  // ascending: the slowest mode last
        ASSERT_EQ(alpha.size(), fresh.points[q].velocity.size()) << where;
        for (std::size_t m = 0; m < alpha.size(); ++m) {
          const TFloat v = f.velocity(alpha[alpha.size() - 1 - m]);
          EXPECT_NEAR(static_cast<double>(v / fresh.points[q].velocity[m]), 1, 1e-15)
              << where << " qd " << static_cast<double>(c.qd[q]) << " "
              << ModeName(static_cast<ModeIndex>(m));
        }
      }
    }
    EXPECT_GT(countChanges, 0) << c.pair.name << ": the walk crosses no cut-off";
    // Refused otherwise only now and then (a root not bracketed next to its
    // prediction, the first step after a refusal).
    EXPECT_LE(walk.refused - countChanges, 3) << c.pair.name << ": " << walk.refused << " steps refused";
  }
}

// A seed whose mode count no longer holds is refused whichever way the count
// went: S1 of the window's starting values meets vT_S at q d 0.846; a
// substrate of c11 = 460 GPa instead of 496 moves that cut-off up to 0.977.
TEST(NearbyModes, ASeedAcrossACutOffIsRefusedBothWays) {
  const LayeredCase c = DefaultPair();
  const SecularFunction stiff(c.substrate, c.layer);
  const SecularFunction soft(IsotropicMaterial(c.substrate.density, 460, c.substrate.c12), c.layer);
  const std::vector<TFloat> qd = {0.5L, 0.9L, 1.2L};
  const ModeBranches a = TraceModeBranches(soft, qd), b = TraceModeBranches(stiff, qd);
  ASSERT_NE(a.points[1].velocity.size(), b.points[1].velocity.size()) << "no cut-off between them at qd 0.9";
  EXPECT_FALSE(ModesNear(stiff, qd, SeedModes(soft, a), nullptr));
  EXPECT_FALSE(ModesNear(soft, qd, SeedModes(stiff, b), nullptr));
  // The seeds of the structure itself are taken.
  EXPECT_TRUE(ModesNear(soft, qd, SeedModes(soft, a), nullptr));
}

}  // namespace
}  // namespace bls::test
