/*
 * Implements BranchModeSolver: each call builds a SecularFunction from the structure's substrate
 * and layer, then hands it to the branch tracer, the nearby-mode search or the path finder.
 * Results become one SurfaceMode list per q*d. modesAlong keeps the two latest structures' seeds
 * in SolveHistory, tries a near start first and falls back to a fresh trace that reseeds the
 * history.
 */
#include "fit/SurfaceModeSolver.h"

#include "physics/ModeBranches.h"
#include "physics/ModePaths.h"
#include "physics/NearbyModes.h"
#include "physics/SecularFunction.h"

namespace bls {

namespace {

std::vector<std::vector<SurfaceMode>> ModesOf(const ModeBranches& branches) {
  std::vector<std::vector<SurfaceMode>> out(branches.points.size());
  for (std::size_t k = 0; k < branches.points.size(); ++k) {
    const ModesAt& at = branches.points[k];
    for (std::size_t m = 0; m < at.velocity.size(); ++m) out[k].push_back({at.velocity[m], at.alpha[m]});
  }
  return out;
}

// The seeds hold alpha ascending (the fastest mode first), the modes R, the
// slowest, first.
std::vector<std::vector<SurfaceMode>> ModesOf(const SecularFunction& f, const std::vector<ModeSeed>& seeds) {
  std::vector<std::vector<SurfaceMode>> out(seeds.size());
  for (std::size_t k = 0; k < seeds.size(); ++k) {
    const std::vector<TFloat>& alpha = seeds[k].alpha;
    // Walks alpha from the back so the slowest mode, R, comes first; each velocity is recomputed
    // from its alpha by f.
    for (auto a = alpha.rbegin(); a != alpha.rend(); ++a) out[k].push_back({f.velocity(*a), *a});
  }
  return out;
}

}  // namespace

std::vector<std::vector<SurfaceMode>> BranchModeSolver::modes(const LayeredHalfSpace& structure,
                                                              const std::vector<TFloat>& qd) const {
  const SecularFunction f(structure.substrate, structure.layer);
  return ModesOf(TraceModeBranches(f, qd));
}

std::vector<std::vector<SurfaceMode>> BranchModeSolver::modesAlong(const LayeredHalfSpace& structure,
                                                                   const std::vector<TFloat>& qd,
                                                                   SolveHistory& history) const {
  const SecularFunction f(structure.substrate, structure.layer);
  // A history made for a different number of q*d cannot seed this solve, so it falls through to a
  // fresh trace.
  if (!history.last.empty() && history.last.size() == qd.size()) {
    // beforeLast is passed only when it covers the same q*d count; otherwise ModesNear gets
    // nullptr and works from last alone.
    const bool straight = history.beforeLast.size() == qd.size();
    if (std::optional<std::vector<ModeSeed>> seeds =
            ModesNear(f, qd, history.last, straight ? &history.beforeLast : nullptr)) {
      // last moves into beforeLast before the new seeds overwrite it, keeping one step back for
      // the next call.
      history.beforeLast = std::move(history.last);
      history.last = std::move(*seeds);
      ++history.nearSolves;
      return ModesOf(f, history.last);
    }
  }
  // Also reached when ModesNear finds nothing, so a stale history never seeds the next call.
  history.clear();
  ++history.freshSolves;
  const ModeBranches branches = TraceModeBranches(f, qd);
  // Seeds the history from this fresh trace so the next nearby structure can start from it.
  history.last = SeedModes(f, branches);
  return ModesOf(branches);
}

TFloat BranchModeSolver::secular(const LayeredHalfSpace& structure, TFloat qd, TFloat alpha) const {
  return SecularFunction(structure.substrate, structure.layer).value(alpha, qd);
}

std::vector<std::optional<PathPoint>> BranchModeSolver::pastCutOff(const LayeredHalfSpace& structure,
                                                                   ModeIndex mode,
                                                                   const std::vector<TFloat>& qd) const {
  std::vector<std::optional<PathPoint>> points =
      ModePathAt(SecularFunction(structure.substrate, structure.layer), mode, qd);
  for (auto& p : points) {
    // True-mode points are dropped, leaving only improper or leaky points past the cut-off;
    // entries with no point stay empty.
    if (p && p->kind == BranchKind::True) p.reset();
  }
  return points;
}

ComplexTFloat BranchModeSolver::complexSecular(const LayeredHalfSpace& structure, TFloat qd,
                                               ComplexTFloat alpha) const {
  return SecularFunction(structure.substrate, structure.layer).complexValue(alpha, qd);
}

}  // namespace bls
