// Cut-offs: the q d where a mode meets the substrate's transverse velocity,
// the zeros of the secular function at alpha = 0.
//
// Below vT_S the true modes are eigenvalues of a self-adjoint problem, so
// their velocities are continuous in q d and their number changes only where
// one of them enters or leaves through vT_S. At q d -> 0 the layer vanishes
// and only the substrate's Rayleigh wave is left: one mode. Each cut-off adds
// a mode (a Sezawa mode's lower cut-off: alpha grows with q d from 0) or
// removes one (the upper cut-off of a stiff layer's Rayleigh mode: alpha
// falls to 0), so the cut-offs below q d give the number of modes there.
#pragma once

#include <vector>

#include "physics/ModeLabel.h"
#include "physics/ModeRoots.h"
#include "physics/SecularFunction.h"

namespace bls {

struct CutOff {
  ModeIndex mode = 0;  // the mode that starts or ends here
  TFloat qd = 0;
  bool lower = true;  // true: the mode exists above qd; false: below it
};

// Every cut-off in (0, qdMax], ascending. The count it implies is checked
// against an independent root search at the middle of every interval between
// cut-offs and at qdMax; a mismatch leads to finer searches and, when those
// do not resolve it, to RootNotFound. RootNotFound also when a mode crosses
// the lower end of the searched velocities. qdMax in (0, 100].
std::vector<CutOff> FindCutOffs(const SecularFunction& f, TFloat qdMax);

// The number of modes at q d that the cut-offs imply; a cut-off within
// 1e-10 relative of q d counts both ways.
CountRange ExpectedModeCount(const std::vector<CutOff>& cutOffs, TFloat qd);

}  // namespace bls
