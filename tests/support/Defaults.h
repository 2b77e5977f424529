// The window's defaults taken into a workspace.
#pragma once

#include "model/Workspace.h"

namespace bls::test {

// "Take starting data" with the sliders centred (positions written without
// their change events): the modified constants at their starting values, as
// right after start-up.
void TakeDefaults(Workspace& ws);

}  // namespace bls::test
