// The modes of a structure from those of a nearby one, as along a column of
// a map, where neighbouring cells differ by one small step of one constant:
// each root is bracketed next to its predicted place instead of searched
// for over the whole range, and the number of modes is carried over.
//
// Why the number carries over: below vT_S the modes are the eigenvalues of a
// self-adjoint problem, continuous in every material constant, so at a fixed
// q d their number changes only where one of them passes alpha = 0 (the
// substrate's transverse velocity) or the low end alphaMax(); no two can
// meet and vanish in between. A mode that passes either end changes the sign
// of F there (F is analytic through alpha = 0). Where F keeps its sign at
// both ends, the number of modes is the nearby one, and as many disjoint
// sign changes hold one root each, in order. A mode that leaves and comes
// back through the same end between two neighbours leaves the sign as it
// was: the q d grid behind the cut-offs of a fresh search (CutOffs.h) has
// the same blind spot at its own spacing.
#pragma once

#include <optional>
#include <vector>

#include "physics/ModeBranches.h"
#include "physics/SecularFunction.h"

namespace bls {

// The modes at one q d with what a nearby solve starts from.
struct ModeSeed {
  TFloat qd = 0;
  std::vector<TFloat> alpha;  // the roots, ascending (the fastest mode first)
  std::vector<TFloat> slope;  // dF / d alpha at each root
  int signAtBulk = 0;         // the sign of F at alpha = 0 ...
  int signAtLowEnd = 0;       // ... and at alphaMax()
};

// The seeds of modes found by a fresh search (TraceModeBranches): F at both
// ends and next to every root, two evaluations and one per mode at each q d.
std::vector<ModeSeed> SeedModes(const SecularFunction& f, const ModeBranches& branches);

// The modes at each qd[k] (k-th of the list) from the seeds of a nearby
// structure: last[k], and beforeLast[k], the structure one equal step before
// it, for a prediction on the straight line through both (where both hold the
// same number of modes). Each root is refined to within kAlphaTolerance as a
// fresh search does. Nothing when a mode count may have changed, a root is
// not bracketed near its prediction or two brackets overlap: then search
// afresh. The seeds must hold one entry per q d.
std::optional<std::vector<ModeSeed>> ModesNear(const SecularFunction& f, const std::vector<TFloat>& qd,
                                               const std::vector<ModeSeed>& last,
                                               const std::vector<ModeSeed>* beforeLast);

}  // namespace bls
