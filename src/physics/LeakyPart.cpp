#include "physics/LeakyPart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bls {

namespace {

using C = ComplexTFloat;

constexpr int kMostSteps = 20000;
constexpr int kMostIterations = 12;
constexpr TFloat kFirstStep = 1e-3L;  // in s = sqrt(|q d - q d_f|)
constexpr TFloat kLargestStep = 0.25L;
constexpr TFloat kLargestQdStep = 0.25L;
constexpr TFloat kSmallestStep = 1e-12L;
// Where the modes crowd, neighbouring leaky roots lie some 0.05 apart in
// alpha; a predicted move beyond this is cut down before any solve.
constexpr TFloat kLargestAlphaStep = 0.04L;
// A path that stalls this close to vL_S (relative) has reached it.
constexpr TFloat kNearLongitudinal = 1e-3L;

struct NewtonOutcome {
  C root;
  C slope;  // dF/dalpha at the last iterate but one, within a step of the root
  bool converged = false;
  int iterations = 0;
  TFloat contraction = 0;  // |second step| / |first step|
};

// dF/dalpha: F is analytic in alpha, so a central difference along the real
// axis is its derivative; a step of 1e-6 leaves some 1e-12 of it.
C SlopeInAlpha(const SecularFunction& f, C alpha, TFloat qd) {
  const TFloat h = 1e-6L;
  return (f.complexValue(alpha + h, qd) - f.complexValue(alpha - h, qd)) / (2 * h);
}

C SlopeInQd(const SecularFunction& f, C alpha, TFloat qd) {
  const TFloat h = 1e-6L * (1 + qd);
  return (f.complexValue(alpha, qd + h) - f.complexValue(alpha, qd - h)) / (2 * h);
}

// Whether z is a zero of F rather than a point where Newton's steps merely
// stalled (beside the branch point of the substrate's longitudinal wave at
// v = vL_S, where F is not analytic and its difference quotients mislead):
// |F| there must be far below its change over a small distance.
bool IsZero(const SecularFunction& f, TFloat qd, C z) {
  const TFloat delta = 1e-6L * (1 + std::abs(z));
  const C value = f.complexValue(z, qd);
  return std::abs(value) <= 1e-4L * std::abs(f.complexValue(z + delta, qd) - value);
}

// Newton's method on F(alpha) at a fixed q d. It stops at the rounding of F:
// when a step no longer halves.
NewtonOutcome Newton(const SecularFunction& f, TFloat qd, C start) {
  NewtonOutcome out;
  C z = start;
  TFloat first = 0, previous = std::numeric_limits<TFloat>::infinity();
  for (int i = 1; i <= kMostIterations; ++i) {
    out.iterations = i;
    const C value = f.complexValue(z, qd);
    out.slope = SlopeInAlpha(f, z, qd);
    if (value == C(0)) {
      out.converged = true;
      break;
    }
    const C step = value / out.slope;
    if (!std::isfinite(step.real()) || !std::isfinite(step.imag())) break;
    z -= step;
    const TFloat size = std::abs(step), scale = 1 + std::abs(z);
    if (i == 1) first = size;
    if (i == 2) out.contraction = first > 0 ? size / first : 0;
    if (size <= 1e-17L * scale || (size > previous / 2 && size <= 1e-12L * scale)) {
      out.converged = IsZero(f, qd, z);
      break;
    }
    previous = size;
  }
  out.root = z;
  return out;
}

// A point of the path: alpha and d alpha / ds at s.
struct Node {
  TFloat s;
  C alpha;
  C slope;
};

// The cubic through two nodes with their slopes (Hermite), at s: past the
// second node its error falls like the cube of the step, so the corrector's
// distance from it tells a good step from one onto another root.
C Hermite(const Node& a, const Node& b, TFloat s) {
  const TFloat h = b.s - a.s, t = (s - a.s) / h;
  const TFloat t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a.alpha + (t3 - 2 * t2 + t) * h * a.slope + (3 * t2 - 2 * t3) * b.alpha +
         (t3 - t2) * h * b.slope;
}

}  // namespace

LeakyTrace FollowLeakyPart(const SecularFunction& f, const Fold& fold, int direction,
                           const std::vector<TFloat>& targets) {
  LeakyTrace trace;
  const C i(0, 1);
  // alpha - alpha_f = -i c s near the fold (the member with Im alpha < 0).
  const TFloat c = std::sqrt(2 * direction * fold.dFdQd / fold.d2FdAlpha2);
  const TFloat vL = f.substrateLongitudinalVelocity();
  const auto qdAt = [&fold, direction](TFloat s) { return fold.qd + direction * s * s; };
  const auto sAt = [&fold, direction](TFloat qd) {
    return std::sqrt(std::max<TFloat>(direction * (qd - fold.qd), 0));
  };

  // d alpha / ds = -F_qd (d q d / ds) / F_alpha, d q d / ds = 2 direction s.
  const auto tangent = [&](const NewtonOutcome& r, TFloat s, TFloat qd) {
    return -SlopeInQd(f, r.root, qd) * (2 * direction * s) / r.slope;
  };
  std::vector<Node> path{{0, fold.alpha, -i * c}};
  const auto predict = [&path](TFloat s) {
    const Node& last = path.back();
    return path.size() == 1 ? last.alpha + last.slope * (s - last.s)
                            : Hermite(path[path.size() - 2], last, s);
  };

  std::size_t next = 0;
  TFloat step = kFirstStep;
  for (int n = 0; n < kMostSteps; ++n) {
    if (next == targets.size()) return trace;
    const Node last = path.back();
    const TFloat sTarget = sAt(targets[next]);
    const TFloat sLimit = std::sqrt(last.s * last.s + kLargestQdStep);
    TFloat s = std::min({last.s + step, sLimit, sTarget});
    const bool atTarget = s == sTarget;
    const TFloat qd = atTarget ? targets[next] : qdAt(s);
    if (!(s > last.s)) {
      // A target at the last node's own q d (or the fold's).
      trace.points.push_back({targets[next++], last.alpha});
      continue;
    }
    const C guess = predict(s);
    const TFloat predictedMove = std::abs(guess - last.alpha);
    if (predictedMove > kLargestAlphaStep && !atTarget) {
      step *= kLargestAlphaStep / predictedMove;
      continue;
    }
    const NewtonOutcome r = Newton(f, qd, guess);
    const C z = r.root;
    // Newton must converge fast from the predictor, and the corrector stay
    // close to it compared with the step: a root that far off is the other
    // member or another mode.
    const TFloat moved = std::abs(z - last.alpha), missed = std::abs(z - guess);
    const bool accepted = r.converged && r.iterations <= 6 && (r.iterations < 3 || r.contraction < 0.25L) &&
                          missed <= 0.1L * moved + 1e-15L && moved <= 1.5L * kLargestAlphaStep;
    if (!accepted) step /= 2;
    if (step < kSmallestStep) {
      // The steps shrink without end where the path runs into a
      // singularity. Next to v = vL_S that is the branch point of the
      // substrate's longitudinal wave: the path meets the line where that
      // wave turns from bound to radiating, the end of the leaky part.
      trace.endQd = qdAt(last.s);
      if (std::abs(f.complexVelocity(last.alpha) / vL - TFloat(1)) < kNearLongitudinal) {
        trace.end = LeakyTrace::End::LongitudinalVelocity;
      } else {
        trace.end = LeakyTrace::End::Lost;
        trace.reason = "the root could not be followed further";
      }
      return trace;
    }
    if (!accepted) continue;
    const C v = f.complexVelocity(z);
    if (!(z.real() < 0 && z.imag() < 0 && v.imag() < 0)) {
      trace.end = LeakyTrace::End::Lost;
      trace.endQd = qd;
      trace.reason = "the root leaves the radiating sheet";
      return trace;
    }
    if (v.real() >= vL) {
      // Where Re v = vL_S between the last node and this one (Illinois).
      const Node after{s, z, tangent(r, s, qd)};
      TFloat sLo = last.s, sHi = s;
      TFloat gLo = f.complexVelocity(last.alpha).real() - vL, gHi = v.real() - vL;
      int side = 0;
      for (int k = 0; k < 60 && sHi - sLo > 1e-15L * sHi; ++k) {
        const TFloat sMid = gHi != gLo ? sLo - gLo * (sHi - sLo) / (gHi - gLo) : (sLo + sHi) / 2;
        const TFloat sTry = sMid > sLo && sMid < sHi ? sMid : (sLo + sHi) / 2;
        const C start = Hermite(last, after, sTry);
        const NewtonOutcome m = Newton(f, qdAt(sTry), start);
        if (!m.converged) break;
        const TFloat g = f.complexVelocity(m.root).real() - vL;
        if (g == 0) {
          sLo = sHi = sTry;
          break;
        }
        if ((g < 0) == (gLo < 0)) {
          sLo = sTry;
          gLo = g;
          if (side == -1) gHi /= 2;
          side = -1;
        } else {
          sHi = sTry;
          gHi = g;
          if (side == 1) gLo /= 2;
          side = 1;
        }
      }
      trace.end = LeakyTrace::End::LongitudinalVelocity;
      trace.endQd = qdAt((sLo + sHi) / 2);
      return trace;
    }
    path.push_back({s, z, tangent(r, s, qd)});
    if (atTarget) trace.points.push_back({targets[next++], z});
    const TFloat ratio = missed / moved;
    if (ratio < 0.005L && r.iterations <= 4) {
      step *= 2;
    } else if (ratio < 0.03L) {
      step *= 1.25L;
    } else {
      step *= 0.7L;
    }
    step = std::min(step, kLargestStep);
  }
  trace.end = LeakyTrace::End::Lost;
  trace.endQd = qdAt(path.back().s);
  trace.reason = "too many steps";
  return trace;
}

}  // namespace bls
