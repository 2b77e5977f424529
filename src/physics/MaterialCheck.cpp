/*
 * Validates a material, first that all four numbers are finite and then that density, c44 and bulk
 * modulus are positive, throwing BadMaterial at the first failure.
 */
#include "physics/MaterialCheck.h"

#include <cmath>
#include <string>

#include "numeric/ShortestText.h"

namespace bls {

namespace {

[[noreturn]] void Refuse(std::string_view which, const std::string& quantity, TFloat value,
                         std::string_view unit, std::string_view reason) {
  std::string text(which);
  text += ": " + quantity + " " + ShortestText(static_cast<double>(value));
  // A value that is not finite is printed without its unit.
  if (std::isfinite(value)) text += " " + std::string(unit);
  text += " " + std::string(reason);
  throw BadMaterial(text);
}

void RequireFinite(std::string_view which, const std::string& quantity, TFloat value) {
  if (!std::isfinite(value)) Refuse(which, quantity, value, "", "is not a finite number");
}

}  // namespace

void CheckMaterial(const Material& m, std::string_view which) {
  RequireFinite(which, "density", m.density);
  RequireFinite(which, "c11 =", m.c11);
  RequireFinite(which, "c12 =", m.c12);
  RequireFinite(which, "c44 =", m.c44);
  // This comes after the finiteness checks, so a NaN is reported as not finite, never as not
  // positive.
  if (!(m.density > 0)) Refuse(which, "density", m.density, "kg/m3", "is not positive");
  if (!(m.c44 > 0)) Refuse(which, "c44 = (c11 - c12)/2 =", m.c44, "GPa", "is not positive");
  // Example: c11 = 100 and c12 = -60 give a bulk modulus of -20/3, refused although c44 = 80.
  const TFloat bulk = (m.c11 + 2 * m.c12) / 3;
  if (!(bulk > 0)) Refuse(which, "bulk modulus (c11 + 2 c12)/3 =", bulk, "GPa", "is not positive");
}

}  // namespace bls
