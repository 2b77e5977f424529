// Tick texts of the two lower plots, written into their label edits.
#pragma once

#include "form/Form.h"

namespace bls {

// Twelve ticks of the dispersion plot, computed in single precision.
void labelDispersionAxes(Form& form);
// Nine velocity ticks and six value ticks of the det_g plot, extended precision.
void labelDetGAxes(Form& form);

}  // namespace bls
