// Which materials the surface-wave physics accepts: a solid with positive
// density, shear modulus and bulk modulus, every number finite.
#pragma once

#include <stdexcept>
#include <string_view>

#include "physics/Material.h"

namespace bls {

// A material the physics cannot use; the text names the material and the
// offending value, e.g. "layer: density 0 kg/m3 is not positive".
class BadMaterial : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws BadMaterial for a density, c11, c12 or c44 that is not a finite
// number, a density <= 0, a c44 <= 0 or a bulk modulus (c11 + 2 c12)/3 <= 0.
// `which` names the material in the message ("substrate", "layer").
void CheckMaterial(const Material& material, std::string_view which);

}  // namespace bls
