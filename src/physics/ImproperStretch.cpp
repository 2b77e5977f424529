#include "physics/ImproperStretch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "numeric/ShortestText.h"
#include "physics/RootBracketing.h"

namespace bls {

namespace {

// F is evaluated for |alpha| < 1 only (v real); a stretch that gets this far
// without a fold is not followed.
constexpr TFloat kAlphaLimit = -0.99L;
constexpr int kMostSteps = 400;
constexpr TFloat kFirstStep = 1e-3L;
constexpr TFloat kLargestStep = 0.05L;
constexpr TFloat kSmallestStep = 1e-13L;

std::string Text(TFloat x) { return ShortestText(static_cast<double>(x)); }

// Central differences. F's entries are of order one and it is computed to
// some 1e-18, so a step of 1e-6 leaves about 1e-11 of rounding and 1e-12 of
// truncation in a first derivative; 1e-5 keeps the second one to 1e-8.
TFloat DfDalpha(const SecularFunction& f, TFloat alpha, TFloat qd) {
  const TFloat h = 1e-6L;
  return (f.value(alpha + h, qd) - f.value(alpha - h, qd)) / (2 * h);
}

TFloat DfDqd(const SecularFunction& f, TFloat alpha, TFloat qd) {
  const TFloat h = 1e-6L * (1 + qd);
  return (f.value(alpha, qd + h) - f.value(alpha, qd - h)) / (2 * h);
}

TFloat D2fDalpha2(const SecularFunction& f, TFloat alpha, TFloat qd) {
  const TFloat h = 1e-5L;
  return (f.value(alpha + h, qd) - 2 * f.value(alpha, qd) + f.value(alpha - h, qd)) / (h * h);
}

// The q d of the zero at a fixed alpha, by Newton from a nearby guess; NaN
// when it does not converge. F_qd does not vanish along the stretch (the
// fold is a turning point in q d, not in alpha), so Newton is well posed.
TFloat SolveQd(const SecularFunction& f, TFloat alpha, TFloat guess) {
  TFloat qd = guess, previous = std::numeric_limits<TFloat>::infinity();
  for (int i = 0; i < 40; ++i) {
    const TFloat value = f.value(alpha, qd);
    if (value == 0) return qd;
    const TFloat slope = DfDqd(f, alpha, qd);
    const TFloat step = value / slope;
    if (!std::isfinite(step)) break;
    qd -= step;
    if (!(qd > 0)) break;
    const TFloat size = std::fabs(step);
    if (size <= 1e-17L * qd) return qd;
    // Rounding noise: the steps stop shrinking.
    if (size > previous / 2 && size <= 1e-13L * qd) return qd;
    previous = size;
  }
  return std::numeric_limits<TFloat>::quiet_NaN();
}

// d(q d)/d alpha along the zero curve: -F_alpha / F_qd.
TFloat CurveSlope(const SecularFunction& f, TFloat alpha, TFloat qd) {
  return -DfDalpha(f, alpha, qd) / DfDqd(f, alpha, qd);
}

struct Sample {
  TFloat alpha, qd, slope;
};

}  // namespace

ImproperStretch::ImproperStretch(const SecularFunction& f, const CutOff& cutOff, TFloat qdLimit)
    : f_(&f), cutOff_(cutOff) {
  const std::string where = ModeName(cutOff.mode) + " past its cut-off at q*d = " + Text(cutOff.qd) + ": ";
  const int direction = Direction();
  const Sample start{0, cutOff.qd, CurveSlope(f, 0, cutOff.qd)};
  if (!(start.slope * direction < 0)) {
    throw PathNotFollowed(where + "the zero does not turn to the improper sheet");
  }

  // First step: the extremum of the parabola through the zero curve at
  // alpha = -h, 0, h, a little beyond it, so that a short stretch is
  // bracketed at once.
  TFloat step = kFirstStep;
  {
    const TFloat h = 1e-4L;
    const TFloat below = SolveQd(f, -h, cutOff.qd - start.slope * h);
    const TFloat above = SolveQd(f, h, cutOff.qd + start.slope * h);
    const TFloat curvature = (below - 2 * cutOff.qd + above) / (h * h);
    const TFloat extremum = -start.slope / curvature;
    if (std::isfinite(extremum) && extremum < 0)
      step = std::clamp(-1.5L * extremum, kSmallestStep, kLargestStep);
  }

  std::vector<Sample> path{start};
  bool bracketed = false, done = false;
  for (int n = 0; n < kMostSteps && !done; ++n) {
    const Sample& last = path.back();
    const TFloat alpha = std::max(last.alpha - step, kAlphaLimit);
    if (!(alpha < last.alpha)) {
      // Down to alpha = -0.99 (v = 0.14 vT_S) without a fold: the root
      // stays real, no leaky part follows it.
      towardZeroVelocity_ = true;
      break;
    }
    const TFloat qd = SolveQd(f, alpha, last.qd + last.slope * (alpha - last.alpha));
    const TFloat slope = std::isfinite(qd) ? CurveSlope(f, alpha, qd) : qd;
    // The trapezoid rule over the step must hold to a tenth: a solution on
    // another zero curve does not.
    const TFloat rise = qd - last.qd;
    const TFloat trapezoid = (last.slope + slope) / 2 * (alpha - last.alpha);
    const TFloat scale =
        std::fabs(rise) + (std::fabs(last.slope) + std::fabs(slope)) / 2 * (last.alpha - alpha);
    if (!std::isfinite(slope) || std::fabs(rise - trapezoid) > scale / 10 + 1e-15L * (1 + qd) ||
        (path.size() == 1 && !(rise * direction > 0))) {
      step /= 2;
      if (step < kSmallestStep) throw PathNotFollowed(where + "lost near alpha = " + Text(last.alpha));
      continue;
    }
    path.push_back({alpha, qd, slope});
    const Sample& previous = path[path.size() - 2];
    bracketed = slope * previous.slope <= 0;
    // Past the farthest q d wanted without a fold: no need to look further.
    done = bracketed || direction * (qd - qdLimit) > 0;
    // Aim a little beyond the zero of the slope, extrapolated linearly.
    const TFloat ahead = (previous.slope - slope) / (previous.alpha - alpha);  // d slope / d alpha
    const TFloat zero = alpha - slope / ahead;
    const TFloat next = zero < alpha ? 1.5L * (alpha - zero) : 2 * step;
    step = std::clamp(next, step / 4, std::min(2 * step, kLargestStep));
  }
  if (!done && !towardZeroVelocity_) {
    throw PathNotFollowed(where + "no fold within " + std::to_string(kMostSteps) + " steps");
  }
  if (!bracketed) {
    for (const Sample& p : path) {
      alpha_.push_back(p.alpha);
      qd_.push_back(p.qd);
    }
    return;
  }

  // The fold: the zero of the slope between the last two samples.
  const Sample hi = path[path.size() - 2], lo = path.back();
  const auto qdAt = [&f, &lo, &hi](TFloat alpha) {
    return SolveQd(f, alpha, lo.qd + (hi.qd - lo.qd) * (alpha - lo.alpha) / (hi.alpha - lo.alpha));
  };
  const auto slopeAt = [&f, &qdAt](TFloat alpha) { return CurveSlope(f, alpha, qdAt(alpha)); };
  Fold fold;
  fold.alpha = BrentRoot(slopeAt, Bracket{lo.alpha, hi.alpha, lo.slope, hi.slope}, 1e-14L);
  fold.qd = qdAt(fold.alpha);
  if (!std::isfinite(fold.qd)) throw PathNotFollowed(where + "the fold could not be solved");
  fold.dFdQd = DfDqd(f, fold.alpha, fold.qd);
  fold.d2FdAlpha2 = D2fDalpha2(f, fold.alpha, fold.qd);
  // The real roots lie on the cut-off's side of the fold only when
  // direction F_qd / F_aa > 0; otherwise this is no fold.
  if (!(direction * fold.dFdQd / fold.d2FdAlpha2 > 0)) {
    throw PathNotFollowed(where + "the zero curve turns at q*d = " + Text(fold.qd) + " without a fold");
  }
  fold_ = fold;

  path.pop_back();
  for (const Sample& p : path) {
    alpha_.push_back(p.alpha);
    qd_.push_back(p.qd);
  }
  alpha_.push_back(fold.alpha);
  qd_.push_back(fold.qd);
}

bool ImproperStretch::Contains(TFloat qd) const {
  const int direction = Direction();
  return direction * (qd - cutOff_.qd) >= 0 && direction * (qd - qd_.back()) <= 0;
}

TFloat ImproperStretch::AlphaAt(TFloat qd) const {
  const int direction = Direction();
  const auto value = [this, qd](TFloat alpha) { return f_->value(alpha, qd); };
  for (std::size_t k = 0; k + 1 < qd_.size(); ++k) {
    if (qd == qd_[k]) return alpha_[k];
    if (!(direction * (qd - qd_[k]) > 0 && direction * (qd - qd_[k + 1]) <= 0)) continue;
    Bracket b{alpha_[k + 1], alpha_[k], value(alpha_[k + 1]), value(alpha_[k])};
    if (SignOf(b.fLo) * SignOf(b.fHi) <= 0) return BrentRoot(value, b, 1e-18L);
    // Only a hair from the fold can rounding hide the sign change: there
    // the parabola of the fold is exact to far below its root's width.
    if (fold_ && k + 2 == qd_.size()) {
      const TFloat square = -2 * fold_->dFdQd * (qd - fold_->qd) / fold_->d2FdAlpha2;
      if (square >= 0 && std::fabs(qd - fold_->qd) < 1e-9L * qd) return fold_->alpha + std::sqrt(square);
    }
    break;
  }
  if (qd == qd_.back()) return alpha_.back();
  throw PathNotFollowed(ModeName(cutOff_.mode) + ": no improper root found at q*d = " + Text(qd));
}

}  // namespace bls
