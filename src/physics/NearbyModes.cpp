#include "physics/NearbyModes.h"

#include <cmath>
#include <limits>

#include "physics/ModeRoots.h"
#include "physics/RootBracketing.h"

namespace bls {

namespace {

// The step at which a seed's slope is taken: small against the root's
// distance to any other, large against the rounding of F.
constexpr TFloat kSlopeStep = 1e-9L;
// How far past the root the first step aims (a quarter more than the slope
// says): a slope off by less than that brackets the root with one
// evaluation.
constexpr TFloat kOvershoot = 1.25L;
// Steps from the prediction before giving up on a root.
constexpr int kMostSteps = 4;

// A bracket of a root of `value` next to `guess`, given the slope there: a
// secant step from the guess that aims a little past the root, repeated from
// the newest point while the sign stays. `slope` receives the secant slope
// of the bracket. False when the steps leave (0, alphaMax) or the function
// does not turn towards a sign change.
template <class F>
bool BracketNear(F&& value, TFloat guess, TFloat alphaMax, TFloat& slope, Bracket& bracket) {
  if (!(guess > 0 && guess < alphaMax)) return false;
  TFloat x = guess;
  TFloat fx = value(x);
  if (fx == 0) {
    bracket = {x, x, 0, 0};
    return true;
  }
  const TFloat smallest = 64 * std::numeric_limits<TFloat>::epsilon() * x;
  for (int k = 0; k < kMostSteps; ++k) {
    if (!(slope != 0 && std::isfinite(slope))) return false;
    TFloat step = -kOvershoot * fx / slope;
    if (std::fabs(step) < smallest) step = std::copysign(smallest, step);
    const TFloat y = x + step;
    if (!(y > 0 && y < alphaMax)) return false;
    const TFloat fy = value(y);
    const TFloat secant = (fy - fx) / (y - x);
    if (SignOf(fy) != SignOf(fx)) {
      bracket = y > x ? Bracket{x, y, fx, fy} : Bracket{y, x, fy, fx};
      slope = secant;
      return true;
    }
    // Still on the guess's side: on only while |F| falls towards the root.
    if (!(std::fabs(fy) < std::fabs(fx))) return false;
    slope = secant;
    x = y;
    fx = fy;
  }
  return false;
}

// Where the straight line through a root's two earlier places leads, one
// step on; the last place when there is no earlier one.
TFloat Predicted(const ModeSeed& last, const ModeSeed* beforeLast, std::size_t m) {
  if (beforeLast == nullptr || beforeLast->alpha.size() != last.alpha.size()) return last.alpha[m];
  return 2 * last.alpha[m] - beforeLast->alpha[m];
}

}  // namespace

std::vector<ModeSeed> SeedModes(const SecularFunction& f, const ModeBranches& branches) {
  std::vector<ModeSeed> seeds;
  seeds.reserve(branches.points.size());
  const TFloat alphaMax = f.alphaMax();
  for (const ModesAt& at : branches.points) {
    ModeSeed seed;
    seed.qd = at.qd;
    seed.alpha.assign(at.alpha.rbegin(), at.alpha.rend());
    for (const TFloat alpha : seed.alpha) {
      const TFloat h = alpha + kSlopeStep < alphaMax ? kSlopeStep : -kSlopeStep;
      seed.slope.push_back(f.value(alpha + h, at.qd) / h);
    }
    seed.signAtBulk = SignOf(f.value(0, at.qd));
    seed.signAtLowEnd = SignOf(f.value(alphaMax, at.qd));
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

std::optional<std::vector<ModeSeed>> ModesNear(const SecularFunction& f, const std::vector<TFloat>& qd,
                                               const std::vector<ModeSeed>& last,
                                               const std::vector<ModeSeed>* beforeLast) {
  if (last.size() != qd.size() || (beforeLast != nullptr && beforeLast->size() != qd.size())) {
    return std::nullopt;
  }
  const TFloat alphaMax = f.alphaMax();
  std::vector<ModeSeed> seeds(qd.size());
  for (std::size_t k = 0; k < qd.size(); ++k) {
    const ModeSeed& near = last[k];
    ModeSeed& seed = seeds[k];
    seed.qd = qd[k];
    const auto value = [&f, x = qd[k]](TFloat alpha) { return f.value(alpha, x); };
    // The count: both ends keep their signs.
    seed.signAtBulk = SignOf(value(0));
    if (seed.signAtBulk == 0 || seed.signAtBulk != near.signAtBulk) return std::nullopt;
    seed.signAtLowEnd = SignOf(value(alphaMax));
    if (seed.signAtLowEnd == 0 || seed.signAtLowEnd != near.signAtLowEnd) return std::nullopt;

    const ModeSeed* before = beforeLast != nullptr ? &(*beforeLast)[k] : nullptr;
    TFloat previousHi = 0;
    for (std::size_t m = 0; m < near.alpha.size(); ++m) {
      TFloat slope = near.slope[m];
      Bracket b;
      if (!BracketNear(value, Predicted(near, before, m), alphaMax, slope, b)) return std::nullopt;
      // Disjoint and in order, or two predictions found the same root.
      if (!(b.lo > previousHi)) return std::nullopt;
      previousHi = b.hi;
      seed.alpha.push_back(BrentRoot(value, b, kAlphaTolerance));
      seed.slope.push_back(slope);
    }
  }
  return seeds;
}

}  // namespace bls
