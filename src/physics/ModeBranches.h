// Mode branches: the velocities of every true surface mode (below the
// substrate's transverse velocity) at a list of q d, labelled by their order
// at each q d: R the slowest, then S1, S2, ...
//
// The number of modes at each q d comes from the cut-offs (CutOffs.h); the
// modes themselves from the previous q d's roots when that works (one
// evaluation between consecutive predicted roots must show the sign
// changes), and from a full search otherwise. Both give the same roots: with
// the number of modes known, as many disjoint sign changes pin down each one.
#pragma once

#include <optional>
#include <vector>

#include "physics/CutOffs.h"
#include "physics/ModeLabel.h"
#include "physics/SecularFunction.h"

namespace bls {

// The modes at one q d.
struct ModesAt {
  TFloat qd = 0;
  std::vector<TFloat> velocity;  // m/s, ascending: [0] is R, [n] is S<n>
  std::vector<TFloat> alpha;     // the substrate's transverse decay constant of each
};

struct ModeBranches {
  std::vector<ModesAt> points;  // one per requested q d, in the order requested
  std::vector<CutOff> cutOffs;  // every cut-off in (0, largest q d]
};

struct TraceOptions {
  // Predict each q d's roots from the previous ones (a speed-up only).
  bool continuation = true;
};

// The modes at every q d of the list (any order, each in (0, 100]; throws
// std::invalid_argument otherwise). Each velocity is refined to near the
// precision of TFloat (well within 1e-9 relative). Throws RootNotFound when
// a mode that the cut-offs say exists cannot be found.
ModeBranches TraceModeBranches(const SecularFunction& f, const std::vector<TFloat>& qd,
                               TraceOptions options = {});
// The same with the cut-offs already found (FindCutOffs up to at least the
// largest q d); they are returned as given.
ModeBranches TraceModeBranches(const SecularFunction& f, const std::vector<TFloat>& qd,
                               std::vector<CutOff> cutOffs, TraceOptions options = {});

// The velocity of one mode at one q d (m/s), or nothing where the mode does
// not exist (beyond its cut-off). Throws as TraceModeBranches.
std::optional<TFloat> ModeVelocity(const SecularFunction& f, ModeIndex mode, TFloat qd);

}  // namespace bls
