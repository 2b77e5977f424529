// The elastic inputs of the physics: isotropic materials and the layered
// half-space they form. Plain values, nothing of the window.
#pragma once

#include "numeric/TypyPod.h"

namespace bls {

// GPa to Pa: elastic constants are given in GPa, the wave equations want Pa.
inline constexpr TFloat kPascalPerGPa = 1e9L;

// nm to m: thicknesses and laser lines are given in nm.
inline constexpr TFloat kMetresPerNm = 1e-9L;

// An isotropic elastic material. For an isotropic solid c44 = (c11 - c12) / 2;
// it is kept as a field because the window's modified constants carry their
// own c44, computed once by the slider law.
struct Material {
  TFloat density = 0;  // kg/m3
  TFloat c11 = 0;      // GPa
  TFloat c12 = 0;      // GPa
  TFloat c44 = 0;      // GPa
};

// c44 = (c11 - c12) * 0.5, as everywhere in the tool.
Material IsotropicMaterial(TFloat density, TFloat c11, TFloat c12);

// A layer of thickness `thicknessM` (m) with a free surface on top of a
// substrate that fills the lower half-space.
struct LayeredHalfSpace {
  Material substrate;
  Material layer;
  TFloat thicknessM = 0;  // m
};

// Bulk velocities sqrt(c * 1e9 / density), m/s: transverse from c44,
// longitudinal from c11. Plain arithmetic: a bad material gives NaN or inf.
TFloat TransverseVelocity(const Material& m);
TFloat LongitudinalVelocity(const Material& m);

}  // namespace bls
