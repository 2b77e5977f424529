#include "fit/SurfaceModeSolver.h"

#include "physics/ModeBranches.h"
#include "physics/ModePaths.h"
#include "physics/SecularFunction.h"

namespace bls {

std::vector<std::vector<SurfaceMode>> BranchModeSolver::modes(const LayeredHalfSpace& structure,
                                                              const std::vector<TFloat>& qd) const {
  const SecularFunction f(structure.substrate, structure.layer);
  const ModeBranches branches = TraceModeBranches(f, qd);
  std::vector<std::vector<SurfaceMode>> out(qd.size());
  for (std::size_t k = 0; k < qd.size(); ++k) {
    const ModesAt& at = branches.points[k];
    for (std::size_t m = 0; m < at.velocity.size(); ++m) out[k].push_back({at.velocity[m], at.alpha[m]});
  }
  return out;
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
    if (p && p->kind == BranchKind::True) p.reset();
  }
  return points;
}

ComplexTFloat BranchModeSolver::complexSecular(const LayeredHalfSpace& structure, TFloat qd,
                                               ComplexTFloat alpha) const {
  return SecularFunction(structure.substrate, structure.layer).complexValue(alpha, qd);
}

}  // namespace bls
