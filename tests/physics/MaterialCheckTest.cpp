#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "physics/MaterialCheck.h"
#include "physics/ModeBranches.h"

namespace bls::test {
namespace {

// A material the physics cannot use is refused at once, the message naming
// the material and the value; the mode search never starts, so it cannot
// hang or crash on it.
TEST(MaterialCheck, BadMaterialsAreRefusedNamingMaterialAndValue) {
  const TFloat nan = std::numeric_limits<TFloat>::quiet_NaN();
  const TFloat inf = std::numeric_limits<TFloat>::infinity();
  struct Case {
    Material material;
    std::string message;
  };
  const Case cases[] = {
      {IsotropicMaterial(0, 496, 168), "density 0 kg/m3 is not positive"},
      {IsotropicMaterial(-3970, 496, 168), "density -3970 kg/m3 is not positive"},
      {IsotropicMaterial(nan, 496, 168), "density nan is not a finite number"},
      {IsotropicMaterial(3970, inf, 168), "c11 = inf is not a finite number"},
      {IsotropicMaterial(3970, 496, nan), "c12 = nan is not a finite number"},
      {IsotropicMaterial(3970, 168, 168), "c44 = (c11 - c12)/2 = 0 GPa is not positive"},
      {IsotropicMaterial(3970, 100, 168), "c44 = (c11 - c12)/2 = -34 GPa is not positive"},
      {IsotropicMaterial(3970, 100, -50), "bulk modulus (c11 + 2 c12)/3 = 0 GPa is not positive"},
      {IsotropicMaterial(3970, 100, -80), "bulk modulus (c11 + 2 c12)/3 = -20 GPa is not positive"},
  };
  const Material good = IsotropicMaterial(3970, 496, 168);
  for (const Case& c : cases) {
    for (const bool inLayer : {false, true}) {
      const std::string which = inLayer ? "layer" : "substrate";
      try {
        const SecularFunction f(inLayer ? good : c.material, inLayer ? c.material : good);
        ADD_FAILURE() << which << ": " << c.message << " was accepted";
      } catch (const BadMaterial& e) {
        EXPECT_EQ(std::string(e.what()), which + ": " + c.message);
      }
    }
  }
  EXPECT_NO_THROW(CheckMaterial(good, "substrate"));
}

// Transverse velocities three decades apart would put thousands of modes
// below vT_S: refused with the two velocities named.
TEST(MaterialCheck, ExtremeVelocityRatiosAreRefused) {
  const Material substrate = IsotropicMaterial(3970, 496, 168);
  EXPECT_THROW(SecularFunction(substrate, IsotropicMaterial(3970e7L, 496, 168)), BadMaterial);
  EXPECT_THROW(SecularFunction(substrate, IsotropicMaterial(3970e-7L, 496, 168)), BadMaterial);
  EXPECT_NO_THROW(SecularFunction(substrate, IsotropicMaterial(3970e5L, 496, 168)));
}

}  // namespace
}  // namespace bls::test
