// Bulk velocities of substrate and layer, sqrt(c * 1e9 / rho) in m/s, from the
// modified-constant displays (so with their 4 significant digits) and the
// density edits.
#pragma once

#include "model/Workspace.h"

namespace bls {

// sqrt(modulus(GPa) * 1e9 / density(kg/m3)), both parsed from the edits. A
// zero density raises the division-by-zero fault, a negative quotient the
// invalid-operation fault.
TFloat BulkVelocity(const Form& form, ControlId modulusEdit, ControlId densityEdit);

}  // namespace bls
