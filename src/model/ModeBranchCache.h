// The mode branches the window traced last, with what they were traced for.
// One event draws the measured points up to four times, and the branches with
// them each time: they are traced once per set of constants and q d grid, so
// a slider move costs one trace, and a redraw with nothing changed none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "physics/Material.h"
#include "physics/ModePaths.h"

namespace bls {

// The same material bit for bit: a cache hit must give what a new trace would.
inline bool SameMaterial(const Material& a, const Material& b) {
  return a.density == b.density && a.c11 == b.c11 && a.c12 == b.c12 && a.c44 == b.c44;
}

struct ModeBranchCache {
  // Every mode over the dispersion plot's q d grid, past the cut-offs.
  struct Paths {
    Material substrate, layer;
    std::vector<TFloat> qd;
    TFloat cutOffLimit = 0;
    ModePaths result;
    std::string fault;  // why there is no result; empty when there is one
  };
  // The true modes at the det_g scan's q d.
  struct Velocities {
    Material substrate, layer;
    TFloat qd = 0;
    std::vector<TFloat> velocity;  // m/s, R first
    std::string fault;
  };
  std::optional<Paths> paths;
  std::optional<Velocities> atScan;
};

}  // namespace bls
