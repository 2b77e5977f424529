// Two model states compared field by field, to the bit.
#pragma once

#include "model/Model.h"

namespace bls::test {

// One failure per differing value, naming the field and the element: every
// extended value of the model compared by its bits (so -0 differs from +0,
// and a NaN equals the same NaN). The field list behind it is checked at
// compile time against the layout of Model, so that a new field cannot be
// left out.
void ExpectSameModel(const Model& expected, const Model& actual);

}  // namespace bls::test
