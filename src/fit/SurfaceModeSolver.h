// What the fit needs of the mode branches at one q*d: the true surface modes
// in order, and the secular function whose zeros they are.
#pragma once

#include <vector>

#include "numeric/TypyPod.h"
#include "physics/Material.h"

namespace bls {

class SurfaceModeSolver {
 public:
  virtual ~SurfaceModeSolver() = default;
  // The velocities (m/s) of the true modes R, S1, ... at q*d, ascending, at
  // most `count` of them; fewer when fewer exist below the substrate's
  // transverse velocity. Throws std::runtime_error when a root that should be
  // there is not found. Safe to call from several threads at once.
  virtual std::vector<TFloat> ModeVelocities(const LayeredHalfSpace& structure, TFloat qd, int count) const = 0;
  // The secular function at velocity v (m/s) below the substrate's
  // transverse velocity: real, zero at every mode and nowhere else, smooth in
  // v and in every material constant (no false zeros at the layer's bulk
  // velocities). Safe to call from several threads at once.
  virtual TFloat Secular(const LayeredHalfSpace& structure, TFloat qd, TFloat v) const = 0;
};

}  // namespace bls
