// The four bulk velocities as horizontal lines on the dispersion plot.
#pragma once

#include "model/Workspace.h"

namespace bls {

void drawBulkLines(Workspace& ws);
// The same lines in the window background colour.
void eraseBulkLines(Workspace& ws);

}  // namespace bls
