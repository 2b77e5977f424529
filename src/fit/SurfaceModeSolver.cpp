#include "fit/SurfaceModeSolver.h"

#include "physics/ModeBranches.h"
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

}  // namespace bls
