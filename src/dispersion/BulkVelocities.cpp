#include "dispersion/BulkVelocities.h"

#include "numeric/Faults.h"
#include "physics/Material.h"

namespace bls {

TFloat BulkVelocity(const Form& form, ControlId modulusEdit, ControlId densityEdit) {
  // GPa to Pa, then per kg/m3: m2/s2.
  const TFloat modulusPa = form.number(modulusEdit) * kPascalPerGPa;
  return CheckedSqrt(CheckedDivide(modulusPa, form.number(densityEdit)));
}

}  // namespace bls
