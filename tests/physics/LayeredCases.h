// Layer/substrate pairs the physics tests share, and the layer thickness at
// which the high-precision determinant evaluates them (it wants q and d; the
// secular function only their product).
#pragma once

#include <string>
#include <vector>

#include "physics/Material.h"

namespace bls::test {

struct LayeredCase {
  std::string name;
  Material substrate;
  Material layer;
};

inline constexpr long double kThicknessM = 59e-9L;

// `points` values of q d evenly from `from` to `to`, both included.
inline std::vector<TFloat> Grid(TFloat from, TFloat to, int points) {
  std::vector<TFloat> qd;
  for (int k = 0; k < points; ++k) qd.push_back(from + (to - from) * k / (points - 1));
  return qd;
}

// The window's starting values: a heavy soft layer on a stiff substrate.
inline LayeredCase DefaultPair() {
  return {"defaults", IsotropicMaterial(3970, 496, 168), IsotropicMaterial(10778, 440, 221)};
}
// A stiff layer on a soft substrate (diamond-like on glass-like): the
// Rayleigh mode ends at an upper cut-off.
inline LayeredCase StiffPair() {
  return {"stiff layer", IsotropicMaterial(2200, 78, 16), IsotropicMaterial(3500, 1080, 130)};
}
// A very slow, heavy layer (gold-like) on the default substrate: both layer
// waves propagate below the substrate's transverse velocity, so the modes of
// both families crowd in and pass close to each other.
inline LayeredCase SlowPair() {
  return {"slow layer", IsotropicMaterial(3970, 496, 168), IsotropicMaterial(19300, 192, 163)};
}

}  // namespace bls::test
