// The leaky part of a mode: beyond the fold of its improper stretch the two
// real roots have become a complex pair, alpha_f +- i c s + O(s^2) with
// s = sqrt(|q d - q d_f|). The member with Im alpha < 0 (and Re alpha < 0)
// is the leaky wave:
//   - fields vary as exp(i (q x - omega t)) with real q, so omega = q v and a
//     wave that loses energy has v = v_r + i v_i with v_i < 0;
//   - v = vT_S sqrt(1 - alpha^2) has Im(v^2) = -2 vT_S^2 Re(alpha) Im(alpha),
//     negative when both parts of alpha are negative;
//   - the substrate's transverse wave exp(i q gamma z), gamma = -i alpha, then
//     has Re gamma = Im alpha < 0: its phase, and with it its energy, travels
//     down, away from the surface; Im gamma = -Re alpha > 0 makes it grow
//     with depth, the mark of a wave radiated earlier by a source that has
//     decayed since. The longitudinal wave stays on its bound branch.
// The other member (Im alpha > 0) grows in time: not a physical wave.
//
// The path is followed in s from the fold, with alpha as the unknown of a
// complex Newton iteration on F: alpha is analytic in s there, so a cubic
// predictor in s (through the last two points and their slopes, -F_qd /
// F_alpha times d q d / ds) holds right from the fold, where the two
// members are only 2 c s apart. It ends where Re v reaches the substrate's
// longitudinal velocity: beyond it the longitudinal wave would radiate too,
// another sheet. (A path that meets the branch point of that wave, v = vL_S,
// with v_i -> 0, ends there too.)
#pragma once

#include <string>
#include <vector>

#include "physics/ImproperStretch.h"
#include "physics/SecularFunction.h"

namespace bls {

struct LeakyPoint {
  TFloat qd = 0;
  ComplexTFloat alpha;  // Re < 0, Im < 0
};

struct LeakyTrace {
  enum class End {
    Covered,               // every requested q d was reached
    LongitudinalVelocity,  // Re v reached vL_S at endQd
    Lost                   // the path could not be followed beyond endQd
  };
  std::vector<LeakyPoint> points;  // at the requested q d reached, in the order of travel
  End end = End::Covered;
  TFloat endQd = 0;
  std::string reason;  // why the path was lost
};

// Follows the leaky part from the fold in `direction` (the ImproperStretch's)
// and returns its roots at `targets` (each beyond the fold, in the order of
// travel), refined to near the precision of TFloat (well within 1e-9 of v).
LeakyTrace FollowLeakyPart(const SecularFunction& f, const Fold& fold, int direction,
                           const std::vector<TFloat>& targets);

}  // namespace bls
