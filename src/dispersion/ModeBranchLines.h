// "Mode branches": every surface mode of the current modified constants as a
// continuous line over the dispersion plot, and a thin mark at each true
// mode's velocity on the det_g plot.
#pragma once

#include <string>

#include "model/Workspace.h"
#include "physics/ModeLabel.h"

namespace bls {

// The colour of a mode's line, label and det_g mark: R, S1, S2, ... each its
// own, none of them the red of the measured marks, the lime and blue of the
// bulk velocities, the black of the curves or the silver of the background.
Rgb ModeBranchColor(ModeIndex mode);

// The dispersion plot's q d range (clipped to 0.01 ... 30, where the
// branches are traced) on a grid of one point per two pixel columns; every
// mode past its cut-offs up to four times the plot's largest q d. True
// parts solid, leaky parts dashed (4 pixels on, 3 off), improper stretches
// left out, all clipped to the inside of the plot's frame, each mode labelled
// at the right end of its line. Then, on the det_g plot, a dotted vertical
// line at each true mode velocity at the q d the det_g scan forms (the
// angle chosen in "Angle of incid." as the scan reads it, the laser line and
// the thickness as det_g reads them), when it lies strictly inside the
// scan's velocity range.
//
// A material the physics refuses, or a mode that cannot be found, draws no
// branch and no mark and shows the reason as a text in the dispersion plot:
// the event goes on, so nothing else it draws is lost.
void drawModeBranches(Workspace& ws);

}  // namespace bls
