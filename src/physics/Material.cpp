/*
 * Builds isotropic materials and derives bulk velocities from constants in GPa and density in
 * kg/m3.
 */
#include "physics/Material.h"

#include <cmath>

namespace bls {

Material IsotropicMaterial(TFloat density, TFloat c11, TFloat c12) {
  return Material{density, c11, c12, (c11 - c12) * 0.5L};
}

// Example: c44 = 80 GPa and density 8000 give 1e7 m2/s2, so 3162 m/s.
TFloat TransverseVelocity(const Material& m) { return std::sqrt(m.c44 * kPascalPerGPa / m.density); }

TFloat LongitudinalVelocity(const Material& m) { return std::sqrt(m.c11 * kPascalPerGPa / m.density); }

}  // namespace bls
