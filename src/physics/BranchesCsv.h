// The mode branches as CSV, as the command line prints them and the window
// exports them.
#pragma once

#include <string>

#include "physics/ModePaths.h"

namespace bls {

// "mode,kind,qd,velocity,velocity_imag", then the points of each path in
// order (mode by mode, q*d ascending): label, kind, q*d, Re and Im of the
// velocity in m/s, numbers the shortest text that reads back to the same
// double. LF line ends.
std::string BranchesCsv(const ModePaths& paths);

}  // namespace bls
