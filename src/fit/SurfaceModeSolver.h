// What the fit needs of the mode branches: the true surface modes in order
// at a list of q*d, and the secular function whose zeros they are, both in
// the substrate's transverse decay constant alpha (v = vT_S sqrt(1 - alpha^2)),
// in which the secular function stays analytic through a cut-off.
#pragma once

#include <optional>
#include <vector>

#include "numeric/TypyPod.h"
#include "physics/Material.h"
#include "physics/ModeLabel.h"
#include "physics/ModePaths.h"
#include "physics/NearbyModes.h"

namespace bls {

struct SurfaceMode {
  TFloat velocity = 0;  // m/s
  TFloat alpha = 0;     // the substrate's transverse decay constant, in (0, 1)
};

// What a walk through nearby structures (a column of a map, one equal step
// of one constant from cell to cell) keeps from one solve to the next. Clear
// it where the walk jumps (a cell the physics refused).
struct SolveHistory {
  std::vector<ModeSeed> last;        // the latest structure's modes
  std::vector<ModeSeed> beforeLast;  // and the one before, one step back
  int nearSolves = 0;                // solves started from the history
  int freshSolves = 0;               // and those that searched afresh

  void clear() {
    last.clear();
    beforeLast.clear();
  }
};

class SurfaceModeSolver {
 public:
  virtual ~SurfaceModeSolver() = default;
  // For each q*d the true modes R, S1, ... (ascending velocity), each to near
  // the precision of TFloat. Throws std::runtime_error when a mode that
  // should exist is not found, std::invalid_argument for a structure the
  // physics does not accept. Safe to call from several threads at once.
  virtual std::vector<std::vector<SurfaceMode>> modes(const LayeredHalfSpace& structure,
                                                      const std::vector<TFloat>& qd) const = 0;
  // The same modes (to within the root tolerance) as `modes`, started from
  // the history's nearby structures where that works; the history then holds
  // this structure's modes. A solver that cannot start from a nearby one
  // searches afresh. Not safe for one history on several threads.
  virtual std::vector<std::vector<SurfaceMode>> modesAlong(const LayeredHalfSpace& structure,
                                                           const std::vector<TFloat>& qd,
                                                           SolveHistory& history) const {
    history.clear();
    ++history.freshSolves;
    return modes(structure, qd);
  }
  // The secular function at a real alpha with |alpha| < 1 (alpha < 0: the
  // improper sheet): zero at every mode and nowhere else, analytic in alpha
  // and smooth in q*d and every material constant. Safe to call from several
  // threads at once.
  virtual TFloat secular(const LayeredHalfSpace& structure, TFloat qd, TFloat alpha) const = 0;
  // Past its cut-off: the point of `mode`'s path at each q*d (improper or
  // leaky), nothing where the path has none. A solver of true modes only
  // has none anywhere. Safe to call from several threads at once.
  virtual std::vector<std::optional<PathPoint>> pastCutOff(const LayeredHalfSpace& structure, ModeIndex mode,
                                                           const std::vector<TFloat>& qd) const {
    (void)structure;
    (void)mode;
    return std::vector<std::optional<PathPoint>>(qd.size());
  }
  // The secular function at a complex alpha (the leaky sheet: Re and Im
  // < 0), analytic there; needed only by a solver that gives leaky points.
  virtual ComplexTFloat complexSecular(const LayeredHalfSpace& structure, TFloat qd,
                                       ComplexTFloat alpha) const {
    return secular(structure, qd, alpha.real());
  }
};

// The solver of the mode branches (physics/ModeBranches.h).
class BranchModeSolver : public SurfaceModeSolver {
 public:
  std::vector<std::vector<SurfaceMode>> modes(const LayeredHalfSpace& structure,
                                              const std::vector<TFloat>& qd) const override;
  std::vector<std::vector<SurfaceMode>> modesAlong(const LayeredHalfSpace& structure,
                                                   const std::vector<TFloat>& qd,
                                                   SolveHistory& history) const override;
  TFloat secular(const LayeredHalfSpace& structure, TFloat qd, TFloat alpha) const override;
  std::vector<std::optional<PathPoint>> pastCutOff(const LayeredHalfSpace& structure, ModeIndex mode,
                                                   const std::vector<TFloat>& qd) const override;
  ComplexTFloat complexSecular(const LayeredHalfSpace& structure, TFloat qd,
                               ComplexTFloat alpha) const override;
};

}  // namespace bls
