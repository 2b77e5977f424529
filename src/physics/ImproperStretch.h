// Past a cut-off: the improper stretch of a mode and the fold that ends it.
//
// At a cut-off a mode's zero of F reaches alpha = 0 (v = vT_S). F is
// analytic in alpha through 0, so on the far side of the cut-off the zero
// goes on, still real, to alpha < 0: v = vT_S sqrt(1 - alpha^2) is again
// below vT_S, but the substrate's transverse partial wave exp(q alpha z)
// now grows with depth (z < 0). Such an improper root is no mode; it is the
// bridge to the leaky part. A little further in q d it meets a second real
// root of the improper sheet and the two leave the real axis as a complex
// pair (LeakyPart.h).
//
// Along the stretch q d is a smooth function of alpha; the fold where the
// two real roots merge is its first extremum (F = dF/dalpha = 0). Near it
//   F ~ F_qd (q d - q d_f) + F_aa (alpha - alpha_f)^2 / 2,
// so the real roots alpha_f +- sqrt(-2 F_qd (q d - q d_f) / F_aa) exist on
// the cut-off's side and turn into alpha_f +- i sqrt(2 F_qd (q d - q d_f) /
// F_aa) beyond: the imaginary part grows like the square root of the
// distance from the fold.
#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "physics/CutOffs.h"
#include "physics/SecularFunction.h"

namespace bls {

// A path past a cut-off that could not be followed; the text says where and
// why. The caller reports it as a warning: the rest of the branches stand.
class PathNotFollowed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The double root where the improper stretch ends.
struct Fold {
  TFloat alpha = 0;  // < 0, on the improper sheet
  TFloat qd = 0;
  TFloat dFdQd = 0;       // F_qd there
  TFloat d2FdAlpha2 = 0;  // F_alpha,alpha there
};

class ImproperStretch {
 public:
  // Follows the zero from the cut-off (alpha = 0) to the fold, or, when it
  // meets none, to past `qdLimit` (the farthest q d wanted) or down to
  // alpha = -0.99: some stiff layers' R stays real and improper, falling
  // towards v = 0 or towards a limit as q d grows, and has no leaky part.
  // Throws PathNotFollowed when a step cannot be solved.
  ImproperStretch(const SecularFunction& f, const CutOff& cutOff, TFloat qdLimit);

  const CutOff& Cut() const { return cutOff_; }
  // +1 when the stretch lies above the cut-off's q d (an upper cut-off: the
  // true mode lives below it), -1 when it lies below (a lower cut-off).
  int Direction() const { return cutOff_.lower ? -1 : 1; }
  // The fold, where a leaky part begins; nothing when the stretch met none.
  const std::optional<Fold>& FoldPoint() const { return fold_; }
  // Where the stretch ends: the fold's q d, or the last one followed.
  TFloat EndQd() const { return qd_.back(); }
  // Whether it ended at alpha = -0.99 without a fold.
  bool TowardZeroVelocity() const { return towardZeroVelocity_; }

  // Whether q d lies between the cut-off and the end, both included.
  bool Contains(TFloat qd) const;
  // The real improper root there (alpha in [alpha_end, 0]), refined by
  // Brent to near the precision of TFloat. q d must satisfy Contains.
  TFloat AlphaAt(TFloat qd) const;

 private:
  const SecularFunction* f_;
  CutOff cutOff_;
  std::optional<Fold> fold_;
  bool towardZeroVelocity_ = false;
  // Points of the stretch from the cut-off to the fold: alpha falls from 0
  // to alpha_f, q d moves monotonically by Direction().
  std::vector<TFloat> alpha_, qd_;
};

}  // namespace bls
