#include "physics/CutOffs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "numeric/ShortestText.h"
#include "physics/RootBracketing.h"
#include "physics/RootNotFound.h"

namespace bls {

namespace {

constexpr int kLevels = 3;
constexpr TFloat kMaxQd = 100;
constexpr TFloat kRelativeQdTolerance = 1e-10L;

std::string Text(TFloat x) { return ShortestText(static_cast<double>(x)); }

// Spacing of the q d grid: F(0, q d) oscillates with the phases of the layer
// waves that propagate at vT_S, so a sixteenth of the period of their
// combined phase, and never more than 1/16.
TFloat BaseStep(const SecularFunction& f) {
  TFloat beta = 0;
  for (const TFloat a : {f.layerTransverseRatio(), f.layerLongitudinalRatio()}) {
    if (a > 1) beta += std::sqrt(a - 1);
  }
  const TFloat step = TFloat(1) / 16;
  return beta > 0 ? std::min(step, std::numbers::pi_v<TFloat> / (8 * beta)) : step;
}

// Whether the mode at this cut-off lies above it in q d: d alpha / d qd =
// -F_qd / F_alpha > 0. F is analytic through alpha = 0, so F_alpha is a
// central difference across it (alpha < 0 is the improper sheet).
bool IsLowerCutOff(const SecularFunction& f, TFloat qd, int slopeInQd) {
  const TFloat h = 1e-6L;
  const int slopeInAlpha = SignOf(f.value(h, qd) - f.value(-h, qd));
  return -slopeInQd * slopeInAlpha > 0;
}

int SlopeInQd(const SecularFunction& f, const Bracket& b, TFloat qd) {
  if (b.hi > b.lo) return SignOf(b.fHi - b.fLo);
  const TFloat h = qd * 1e-9L;
  return SignOf(f.value(0, qd + h) - f.value(0, qd - h));
}

// The cut-offs found on the q d grid of `level`, labelled by counting from
// the single mode at q d -> 0. Empty `ok` when the labels go negative.
std::vector<CutOff> ScanCutOffs(const SecularFunction& f, TFloat qdMax, int level, bool& ok) {
  const TFloat step = BaseStep(f) / (1 << (2 * level));
  const long intervals = std::max(2L, static_cast<long>(std::ceil(qdMax / step)));
  std::vector<TFloat> grid(intervals + 1), atBulk(intervals + 1);
  const auto atVT = [&f](TFloat qd) { return f.value(0, qd); };
  int lowEndSign = 0;
  for (long k = 0; k <= intervals; ++k) {
    grid[k] = k == intervals ? qdMax : qdMax * k / intervals;
    atBulk[k] = atVT(grid[k]);
    // No mode may cross the low end of the searched velocities.
    const int s = SignOf(f.value(f.alphaMax(), grid[k]));
    if (k > 0 && s != lowEndSign) {
      throw RootNotFound("root not found: near q*d = " + Text(grid[k]) +
                         " a mode lies below half the smaller transverse velocity, " +
                         Text(f.velocity(f.alphaMax())) + " m/s, and is not traced");
    }
    lowEndSign = s;
  }
  std::vector<CutOff> cutOffs;
  int count = 1;
  ok = true;
  for (const Bracket& b : FindBrackets(atVT, grid, atBulk, level > 0, kRelativeQdTolerance * qdMax)) {
    const TFloat qd = BrentRoot(atVT, b, 0);
    if (!(qd > 0)) continue;
    CutOff c;
    c.qd = qd;
    c.lower = IsLowerCutOff(f, qd, SlopeInQd(f, b, qd));
    if (c.lower) {
      c.mode = count++;
    } else {
      c.mode = --count;
      if (count < 0) ok = false;
    }
    cutOffs.push_back(c);
  }
  return cutOffs;
}

// The independent check: a root search at the middle of every interval
// between cut-offs, and at qdMax, finds the number of modes they imply.
bool CountsAgree(const SecularFunction& f, const std::vector<CutOff>& cutOffs, TFloat qdMax) {
  std::vector<TFloat> probes;
  TFloat previous = 0;
  for (const CutOff& c : cutOffs) {
    if (c.qd > previous) probes.push_back((previous + c.qd) / 2);
    previous = c.qd;
  }
  probes.push_back(qdMax);
  for (const TFloat qd : probes) {
    try {
      RootsAt(f, qd, ExpectedModeCount(cutOffs, qd));
    } catch (const RootNotFound&) {
      return false;
    }
  }
  return true;
}

}  // namespace

CountRange ExpectedModeCount(const std::vector<CutOff>& cutOffs, TFloat qd) {
  CountRange range{1, 1};
  for (const CutOff& c : cutOffs) {
    const int step = c.lower ? 1 : -1;
    const TFloat tolerance = kRelativeQdTolerance * c.qd;
    if (c.qd < qd - tolerance) {
      range.lo += step;
      range.hi += step;
    } else if (c.qd <= qd + tolerance) {
      (step > 0 ? range.hi : range.lo) += step;
    }
  }
  range.lo = std::max(range.lo, 0);
  return range;
}

std::vector<CutOff> FindCutOffs(const SecularFunction& f, TFloat qdMax) {
  if (!(qdMax > 0 && qdMax <= kMaxQd)) {
    throw std::invalid_argument("q*d " + Text(qdMax) + " lies outside (0, 100]");
  }
  for (int level = 0; level < kLevels; ++level) {
    bool ok = false;
    std::vector<CutOff> cutOffs = ScanCutOffs(f, qdMax, level, ok);
    if (ok && CountsAgree(f, cutOffs, qdMax)) return cutOffs;
  }
  throw RootNotFound("root not found: the cut-offs up to q*d = " + Text(qdMax) +
                     " do not agree with the number of modes found between them");
}

}  // namespace bls
