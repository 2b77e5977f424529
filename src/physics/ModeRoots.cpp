/*
 * Finds the true modes at one q d on its own: the secular function is sampled on a grid in alpha,
 * its sign changes are bracketed, and Brent refines each bracket. The grid mixes uniform points
 * with points at fixed phase steps of each layer wave that propagates. RootsAt repeats the scan on
 * finer and more thorough grids until the root count fits the expected range, and throws
 * otherwise.
 */
#include "physics/ModeRoots.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "numeric/ShortestText.h"
#include "physics/RootBracketing.h"
#include "physics/RootNotFound.h"

namespace bls {

namespace {

// Levels 0 to 3, the finest with 192 uniform intervals and a phase step of pi / 48.
constexpr int kLevels = 4;
// Two zeros closer than this in alpha are not told apart.
constexpr TFloat kAlphaResolution = 1e-13L;

// Alphas where a layer wave with gamma^2 = a (1 - alpha^2) - 1 has the phase
// gamma q d = k step, k = 1, 2, ... (only where it propagates, a > 1).
void AddPhasePoints(std::vector<TFloat>& grid, TFloat a, TFloat qd, TFloat step, TFloat alphaMax) {
  // No phase points when the layer wave is evanescent over the whole range (a <= 1) or q d is not
  // positive.
  if (!(a > 1) || qd <= 0) return;
  const TFloat phaseMax = std::sqrt(a - 1) * qd;
  const long count = static_cast<long>(phaseMax / step);
  for (long k = 1; k <= count; ++k) {
    // Solving gamma^2 = a (1 - alpha^2) - 1 for alpha; e.g. a = 4, q d = 2, step pi / 6 gives
    // phaseMax = 2 sqrt 3 ≈ 3.46, six points, the first at gamma ≈ 0.262, alpha ≈ 0.856.
    const TFloat gamma = k * step / qd;
    const TFloat alpha = std::sqrt(1 - (1 + gamma * gamma) / a);
    if (alpha > 0 && alpha < alphaMax) grid.push_back(alpha);
  }
}

}  // namespace

std::vector<TFloat> AlphaGrid(const SecularFunction& f, TFloat qd, int level) {
  // Level 0 has 24 intervals (25 points) and a phase step of pi / 6; each further level doubles
  // both densities.
  const int refine = 1 << level;
  const int uniform = 24 * refine;
  const TFloat alphaMax = f.alphaMax();
  std::vector<TFloat> grid;
  grid.reserve(uniform + 1);
  for (int k = 0; k <= uniform; ++k) grid.push_back(alphaMax * k / uniform);
  const TFloat step = std::numbers::pi_v<TFloat> / (6 * refine);
  AddPhasePoints(grid, f.layerTransverseRatio(), qd, step, alphaMax);
  AddPhasePoints(grid, f.layerLongitudinalRatio(), qd, step, alphaMax);
  // FindBrackets gets an ascending grid with no zero-width intervals.
  std::sort(grid.begin(), grid.end());
  grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
  return grid;
}

std::vector<TFloat> ScanRoots(const SecularFunction& f, TFloat qd, int level, bool thorough) {
  const auto value = [&f, qd](TFloat alpha) { return f.value(alpha, qd); };
  const std::vector<TFloat> grid = AlphaGrid(f, qd, level);
  std::vector<TFloat> samples(grid.size());
  for (std::size_t k = 0; k < grid.size(); ++k) samples[k] = value(grid[k]);
  std::vector<TFloat> roots;
  for (const Bracket& b : FindBrackets(value, grid, samples, thorough, kAlphaResolution)) {
    const TFloat alpha = BrentRoot(value, b, kAlphaTolerance);
    // alpha = 0 is the substrate's bulk wave itself (a cut-off), not a mode.
    if (alpha > 0) roots.push_back(alpha);
  }
  // Ascending alpha means descending velocity; TraceModeBranches reverses the order so that R
  // comes first.
  std::sort(roots.begin(), roots.end());
  return roots;
}

std::vector<TFloat> RootsAt(const SecularFunction& f, TFloat qd, CountRange expected) {
  std::size_t found = 0;
  for (int level = 0; level < kLevels; ++level) {
    // Level 0 scans plainly and levels 1 to 3 thoroughly; the first count in [lo, hi] is returned,
    // so at a cut-off with lo = 2 and hi = 3 either count is accepted.
    std::vector<TFloat> roots = ScanRoots(f, qd, level, level > 0);
    const int count = static_cast<int>(roots.size());
    if (count >= expected.lo && count <= expected.hi) return roots;
    // Kept for the message: the count found at the finest level tried.
    found = roots.size();
  }
  const std::string wanted = expected.lo == expected.hi
                                 ? std::to_string(expected.lo)
                                 : std::to_string(expected.lo) + " or " + std::to_string(expected.hi);
  throw RootNotFound("root not found: at q*d = " + ShortestText(static_cast<double>(qd)) + " " + wanted +
                     " modes should lie below the substrate's transverse velocity " +
                     ShortestText(static_cast<double>(f.substrateTransverseVelocity())) + " m/s, " +
                     std::to_string(found) + " found");
}

}  // namespace bls
