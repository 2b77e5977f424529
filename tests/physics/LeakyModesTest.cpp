#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/HighPrecisionDetG.h"
#include "physics/LayeredCases.h"
#include "physics/LineWidth.h"
#include "physics/ModePaths.h"

namespace bls::test {
namespace {

using Complex = std::complex<long double>;

const ModePath* PathOf(const ModePaths& paths, ModeIndex mode) {
  for (const ModePath& p : paths.modes) {
    if (p.mode == mode) return &p;
  }
  return nullptr;
}

std::optional<PathPoint> PointAt(const ModePaths& paths, ModeIndex mode, TFloat qd) {
  const ModePath* path = PathOf(paths, mode);
  if (path == nullptr) return std::nullopt;
  for (const PathPoint& p : path->points) {
    if (p.qd == qd) return p;
  }
  return std::nullopt;
}

const PastCutOff& PastOf(const ModePaths& paths, ModeIndex mode) {
  for (const PastCutOff& p : paths.past) {
    if (p.cutOff.mode == mode) return p;
  }
  throw std::logic_error("no cut-off of " + ModeName(mode) + " was followed");
}

std::string Where(const std::string& name, ModeIndex mode, TFloat qd) {
  return name + " " + ModeName(mode) + " at qd " + std::to_string(static_cast<double>(qd));
}

// Every improper and leaky point is a zero of det_g / (4 gamma_TL gamma_LL)
// evaluated at 256 bits with the substrate's transverse wave outgoing and
// its longitudinal wave bound: one Newton step of that function moves the
// velocity by less than 1e-15 (1e-9 is promised). The same velocity is no
// zero with the window's choice of that wave (decaying below vT_S, incoming
// above). And the fields are those of a radiating wave: gamma_TS = -i alpha
// has Re gamma < 0 (phase and energy go down) and, leaky, Im gamma > 0
// (growing with depth, v_i < 0); improper, it is i |alpha| with v below vT_S.
// (The points keep away from the cut-offs, where alpha -> 0 and both
// choices of the wave become one.)
TEST(LeakyModes, PointsPastACutOffAreZerosWithTheOutgoingTransverseWave) {
  struct Case {
    LayeredCase pair;
    std::vector<TFloat> qd;
    TFloat cutOffLimit;
    int minimumPoints;
  };
  // At q d = 12 the leaky parts of S7 ... S18 of the defaults; the stiff
  // layer's R at 1.2 and 1.8 has evanescent layer waves, exp(-a q d) ~ 0.2.
  const Case cases[] = {{test::DefaultPair(), {0.3L, 0.8L, 0.844L, 0.8455L, 1.2069L, 2, 2.52L, 12}, 30, 20},
                        {test::StiffPair(), {0.54L, 0.56L, 0.7L, 1.2L, 1.8L}, 30, 5},
                        {test::SlowPair(), {0.2L, 1, 2}, 6, 8}};
  for (const Case& c : cases) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    const HighPrecisionDetG reference(c.pair.substrate, c.pair.layer, kThicknessM);
    PathOptions options;
    options.cutOffLimit = c.cutOffLimit;
    const ModePaths paths = TraceModePaths(f, c.qd, options);
    const TFloat vT = f.substrateTransverseVelocity();
    int checked = 0;
    for (const ModePath& path : paths.modes) {
      for (const PathPoint& p : path.points) {
        if (p.kind == BranchKind::True) continue;
        SCOPED_TRACE(Where(c.pair.name, path.mode, p.qd) + " " + BranchKindName(p.kind));
        const long double q = p.qd / kThicknessM;
        const Complex v = p.velocity;
        EXPECT_LT(std::abs(reference.newtonStep(v, q, TransverseWave::Outgoing)), 1e-15L) << v;
        // With the incoming wave the zero nearest to a leaky one is its time
        // reverse, v*, 2 |v_i| away: a mode that hardly radiates has both
        // close together. (For a strongly damped one the Newton step is a
        // rough measure of that distance.)
        const long double away =
            p.kind == BranchKind::Leaky ? std::min(std::fabs(v.imag()) / (2 * std::abs(v)), 1e-3L) : 1e-6L;
        EXPECT_GT(std::abs(reference.newtonStep(v, q, TransverseWave::AsDetG)), away) << v;
        const Complex gamma = -Complex(0, 1) * p.alpha;
        if (p.kind == BranchKind::Leaky) {
          EXPECT_LT(gamma.real(), 0);
          EXPECT_GT(gamma.imag(), 0);
          EXPECT_LT(v.imag(), 0);
        } else {
          EXPECT_EQ(gamma.real(), 0);
          EXPECT_GE(gamma.imag(), 0);
          EXPECT_EQ(v.imag(), 0);
          EXPECT_LE(v.real(), vT);
        }
        ++checked;
      }
    }
    EXPECT_GE(checked, c.minimumPoints) << c.pair.name;
  }
}

// Each consecutive difference of the real velocity along a uniform grid is
// at most three times the larger of its neighbours: a smooth curve gives
// ratios near one, the square-root cusp of the improper stretch at the fold
// at most 1 + sqrt(2); a jump to another root stands out.
void ExpectNoJump(const std::vector<PathPoint>& points, const std::string& where) {
  for (std::size_t k = 1; k + 1 < points.size(); ++k) {
    const TFloat before =
        k >= 2 ? std::fabs(points[k - 1].velocity.real() - points[k - 2].velocity.real()) : 0;
    const TFloat step = std::fabs(points[k].velocity.real() - points[k - 1].velocity.real());
    const TFloat after = std::fabs(points[k + 1].velocity.real() - points[k].velocity.real());
    EXPECT_LE(step, 3 * std::max(before, after) + 1e-9L * points[k].velocity.real())
        << where << " between qd " << points[k - 1].qd << " and " << points[k].qd;
  }
}

// Away from its true part a path passes each kind once: true, improper (from
// the cut-off to the fold), leaky. The velocity is vT_S on both sides of the
// cut-off, the improper and leaky sides meet at the fold's double root, and
// the real part has no jump, over the whole path and on a fine grid across
// the cut-off and the fold.
TEST(LeakyModes, PathRunsContinuouslyThroughTheCutOffAndTheFold) {
  struct Case {
    LayeredCase pair;
    ModeIndex mode;
    TFloat far;  // a q d well into the leaky part
  };
  for (const Case& c : {Case{test::DefaultPair(), 1, 0.1L}, Case{test::DefaultPair(), 2, 1.2L},
                        Case{test::StiffPair(), 0, 1.8L}}) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    PathOptions options;
    options.cutOffLimit = 6;
    options.modes = {c.mode};
    const PastCutOff past = PastOf(TraceModePaths(f, {c.far}, options), c.mode);
    const TFloat cut = past.cutOff.qd, fold = past.fold.value().qd;
    const int direction = past.cutOff.lower ? -1 : 1;
    const std::string name = c.pair.name + " " + ModeName(c.mode);
    ASSERT_GT(direction * (fold - cut), 0) << name;

    const TFloat vT = f.substrateTransverseVelocity();
    const ComplexTFloat vFold = f.velocity(past.fold.value().alpha);
    const TFloat tiny = 1e-10L;
    const ModePaths limits = TraceModePaths(
        f, {cut * (1 - tiny), cut * (1 + tiny), fold * (1 - tiny), fold * (1 + tiny)}, options);
    const ModePath* path = PathOf(limits, c.mode);
    ASSERT_NE(path, nullptr) << name;
    ASSERT_EQ(path->points.size(), 4u) << name;
    for (const PathPoint& p : path->points) {
      const bool atCut = std::fabs(p.qd - cut) < 2 * tiny * cut;
      EXPECT_LT(std::abs(p.velocity - (atCut ? ComplexTFloat(vT) : vFold)), atCut ? 1e-9L : 0.02L)
          << name << " " << BranchKindName(p.kind) << " at qd " << p.qd;
    }

    const TFloat span = 2 * std::fabs(fold - cut);
    for (const std::vector<TFloat>& qd :
         {Grid(std::min(c.far, cut - span), std::max(c.far, cut + span), 1001),
          Grid(std::min(fold, cut) - span, std::max(fold, cut) + span, 1001)}) {
      const ModePaths paths = TraceModePaths(f, qd, options);
      path = PathOf(paths, c.mode);
      ASSERT_NE(path, nullptr) << name;
      std::vector<PathPoint> travel = path->points;
      if (direction < 0) std::reverse(travel.begin(), travel.end());
      int kinds[3] = {0, 0, 0};
      for (std::size_t k = 0; k < travel.size(); ++k) {
        ++kinds[static_cast<int>(travel[k].kind)];
        if (k > 0) {
          EXPECT_LE(static_cast<int>(travel[k - 1].kind), static_cast<int>(travel[k].kind))
              << name << " at qd " << travel[k].qd;
        }
      }
      EXPECT_GT(kinds[0], 0) << name;
      EXPECT_GT(kinds[2], 0) << name;
      ExpectNoJump(path->points, name);
    }
  }
}

// Beyond the fold F ~ F_qd (q d - q d_f) + F_aa (alpha - alpha_f)^2 / 2, so
// v_i grows like the square root of the distance: v_i^2 / distance is the
// same at 1e-8 and 1e-6 (relative) past the fold, to the order of the
// distance. The fold itself is checked at 256 bits on the outgoing sheet:
// 1e-7 before it the real axis holds two zeros near the fold's velocity
// (the improper root and its partner), 1e-7 beyond it none.
TEST(LeakyModes, ImaginaryPartGrowsLikeTheSquareRootOfTheDistanceFromTheFold) {
  struct Case {
    LayeredCase pair;
    ModeIndex mode;
  };
  for (const Case& c :
       {Case{test::DefaultPair(), 1}, Case{test::DefaultPair(), 3}, Case{test::StiffPair(), 0}}) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    const HighPrecisionDetG reference(c.pair.substrate, c.pair.layer, kThicknessM);
    PathOptions options;
    options.cutOffLimit = 6;
    options.modes = {c.mode};
    const std::string name = c.pair.name + " " + ModeName(c.mode);
    const PastCutOff past = PastOf(TraceModePaths(f, {c.mode == 0 ? 0.6L : 0.1L}, options), c.mode);
    const TFloat fold = past.fold.value().qd;
    const int direction = past.cutOff.lower ? -1 : 1;
    const auto beyond = [&](TFloat distance) { return fold * (1 + direction * distance); };
    const ModePaths paths = TraceModePaths(f, {beyond(1e-8L), beyond(1e-6L), beyond(-1e-7L)}, options);
    const auto vi = [&](TFloat distance) {
      return PointAt(paths, c.mode, beyond(distance))->velocity.imag();
    };
    const TFloat near = vi(1e-8L) * vi(1e-8L) / 1e-8L, far = vi(1e-6L) * vi(1e-6L) / 1e-6L;
    EXPECT_NEAR(static_cast<double>(near / far), 1, 1e-4) << name;

    const TFloat vFold = f.velocity(past.fold.value().alpha);
    const TFloat improper = PointAt(paths, c.mode, beyond(-1e-7L))->velocity.real();
    const TFloat width = 3 * std::fabs(improper - vFold);
    EXPECT_EQ(reference.outgoingSignChanges(vFold - width, vFold + width, beyond(-1e-7L) / kThicknessM, 300),
              2)
        << name;
    EXPECT_EQ(reference.outgoingSignChanges(vFold - width, vFold + width, beyond(1e-7L) / kThicknessM, 300),
              0)
        << name;
  }
}

// A stiff layer on a soft substrate: R is a true mode up to its upper
// cut-off, improper just past it, then leaky (v_i < 0, Re v above vT_S) until
// its real velocity reaches vL_S, which a warning reports; beyond it no R.
TEST(LeakyModes, StiffLayersRayleighModeIsTrueBelowItsUpperCutOffAndLeakyBeyond) {
  const LayeredCase c = test::StiffPair();
  const SecularFunction f(c.substrate, c.layer);
  const ModePaths paths = TraceModePaths(f, {0.1L, 0.3L, 0.54L, 1, 1.5L, 2.5L});
  ASSERT_EQ(paths.cutOffs.size(), 1u);
  EXPECT_FALSE(paths.cutOffs[0].lower);
  EXPECT_EQ(paths.cutOffs[0].mode, 0);
  ASSERT_EQ(paths.modes.size(), 1u);
  const TFloat vT = f.substrateTransverseVelocity(), vL = f.substrateLongitudinalVelocity();
  struct Expected {
    TFloat qd;
    BranchKind kind;
  };
  for (const Expected& e : {Expected{0.1L, BranchKind::True}, Expected{0.3L, BranchKind::True},
                            Expected{0.54L, BranchKind::Improper}, Expected{1, BranchKind::Leaky},
                            Expected{1.5L, BranchKind::Leaky}}) {
    const std::optional<PathPoint> p = PointAt(paths, 0, e.qd);
    ASSERT_TRUE(p.has_value()) << "qd " << e.qd;
    EXPECT_EQ(p->kind, e.kind) << "qd " << e.qd;
    if (e.kind == BranchKind::Leaky) {
      EXPECT_LT(p->velocity.imag(), 0) << "qd " << e.qd;
      EXPECT_GT(p->velocity.real(), vT) << "qd " << e.qd;
      EXPECT_LT(p->velocity.real(), vL) << "qd " << e.qd;
    } else {
      EXPECT_LT(p->velocity.real(), vT) << "qd " << e.qd;
    }
  }
  EXPECT_FALSE(PointAt(paths, 0, 2.5L).has_value());
  ASSERT_EQ(paths.warnings.size(), 1u);
  EXPECT_GT(paths.warnings[0].qd, 1.5L);
  EXPECT_LT(paths.warnings[0].qd, 2.5L);
  EXPECT_EQ(paths.warnings[0].text.rfind("R: the leaky part ends at q*d = ", 0), 0u)
      << paths.warnings[0].text;
}

// A light stiff layer whose R, past its upper cut-off, meets no second
// root: the improper root falls towards v = 0 (alpha -> -1) and no leaky
// part follows. Its rows are improper, each a zero of det_g at 256 bits with
// the outgoing transverse wave, slower and slower; no row where alpha has
// passed -0.99, and one warning.
TEST(LeakyModes, WithoutAFoldTheRootStaysImproperAndNoLeakyPartFollows) {
  const Material substrate = IsotropicMaterial(5650, 330, 5), layer = IsotropicMaterial(2390, 330, -2);
  const SecularFunction f(substrate, layer);
  const HighPrecisionDetG reference(substrate, layer, kThicknessM);
  const std::vector<TFloat> qd = {1, 1.6L, 2, 2.4L, 3};
  const ModePaths paths = TraceModePaths(f, qd);
  ASSERT_EQ(paths.past.size(), 1u);
  EXPECT_FALSE(paths.past[0].fold.has_value());
  EXPECT_EQ(PointAt(paths, 0, 1)->kind, BranchKind::True);
  TFloat previous = f.substrateTransverseVelocity();
  for (const TFloat x : {1.6L, 2.0L, 2.4L}) {
    const std::optional<PathPoint> p = PointAt(paths, 0, x);
    ASSERT_TRUE(p.has_value()) << x;
    EXPECT_EQ(p->kind, BranchKind::Improper) << x;
    EXPECT_LT(std::abs(reference.newtonStep(p->velocity, x / kThicknessM, TransverseWave::Outgoing)), 1e-15L)
        << x;
    EXPECT_LT(p->velocity.real(), previous) << x;
    previous = p->velocity.real();
  }
  EXPECT_FALSE(PointAt(paths, 0, 3).has_value());
  ASSERT_EQ(paths.warnings.size(), 1u);
  EXPECT_EQ(paths.warnings[0].mode, 0);
  EXPECT_NE(paths.warnings[0].text.find("no leaky part follows"), std::string::npos)
      << paths.warnings[0].text;
}

// Where a leaky part ends, its real velocity is vL_S: a hair before the end
// the point is there with Re v within 1e-5 of vL_S, a hair beyond it is
// gone. The warning comes only when the end lies among the q d asked for.
TEST(LeakyModes, LeakyPartEndsWhereItsVelocityReachesTheLongitudinalOne) {
  struct Case {
    LayeredCase pair;
    ModeIndex mode;
  };
  for (const Case& c : {Case{test::DefaultPair(), 2}, Case{test::StiffPair(), 0}}) {
    const SecularFunction f(c.pair.substrate, c.pair.layer);
    PathOptions options;
    options.cutOffLimit = 6;
    options.modes = {c.mode};
    const std::string name = c.pair.name + " " + ModeName(c.mode);
    const PastCutOff past = PastOf(TraceModePaths(f, {c.mode == 0 ? 3 : 0.5L}, options), c.mode);
    ASSERT_TRUE(past.longitudinalEnd.has_value()) << name;
    const TFloat end = *past.longitudinalEnd;
    const int direction = past.cutOff.lower ? -1 : 1;
    const TFloat before = end * (1 - direction * 1e-7L), after = end * (1 + direction * 1e-7L);
    const ModePaths around = TraceModePaths(f, {before, after}, options);
    const std::optional<PathPoint> last = PointAt(around, c.mode, before);
    ASSERT_TRUE(last.has_value()) << name;
    EXPECT_EQ(last->kind, BranchKind::Leaky) << name;
    EXPECT_NEAR(static_cast<double>(last->velocity.real() / f.substrateLongitudinalVelocity()), 1, 1e-5)
        << name;
    EXPECT_FALSE(PointAt(around, c.mode, after).has_value()) << name;
    ASSERT_EQ(around.warnings.size(), 1u) << name;
    EXPECT_EQ(around.warnings[0].mode, c.mode) << name;
    EXPECT_NE(around.warnings[0].text.find("reaches the substrate's longitudinal velocity"),
              std::string::npos);
    // The end outside the q d asked for: rows, but no warning.
    const ModePaths inside =
        TraceModePaths(f, {end * (1 - direction * 0.01L), end * (1 - direction * 0.02L)}, options);
    EXPECT_NE(PathOf(inside, c.mode), nullptr) << name;
    EXPECT_TRUE(inside.warnings.empty()) << name;
  }
}

// The intrinsic width against the line itself: for real frequencies at a
// fixed q the response of the layered half-space is 1 / det_g with the
// radiation condition (outgoing transverse wave). Near a narrow leaky mode
// it is a Lorentzian in v whose full width at half maximum of |1/det_g|^2 is
// 2 |v_i|; in frequency, times q / (2 pi). Found at 256 bits by a search
// for the peak and bisection for the half-maximum points on the real axis.
TEST(LeakyModes, IntrinsicWidthIsTheWidthOfTheResonanceOnTheRealFrequencyAxis) {
  const LayeredCase c = test::DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  const HighPrecisionDetG reference(c.substrate, c.layer, kThicknessM);
  const TFloat qd = 2;
  PathOptions options;
  options.cutOffLimit = 6;
  options.modes = {3};
  const std::optional<PathPoint> p = PointAt(TraceModePaths(f, {qd}, options), 3, qd);
  ASSERT_TRUE(p.has_value());
  ASSERT_EQ(p->kind, BranchKind::Leaky);
  const TFloat vr = p->velocity.real(), vi = p->velocity.imag();
  ASSERT_LT(std::fabs(vi), 1e-4L * vr);  // a narrow line, far from its neighbours
  const long double q = qd / kThicknessM;
  const auto power = [&](long double v) {
    return 1 / std::norm(reference.reduced(Complex(v, 0), q, TransverseWave::Outgoing));
  };
  long double lo = vr - 10 * std::fabs(vi), hi = vr + 10 * std::fabs(vi);
  const long double golden = (std::sqrt(5.0L) - 1) / 2;
  for (int i = 0; i < 80; ++i) {
    const long double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
    (power(a) > power(b) ? hi : lo) = power(a) > power(b) ? b : a;
  }
  const long double peak = (lo + hi) / 2, half = power(peak) / 2;
  const auto halfPoint = [&](long double outside) {
    long double in = peak, out = outside;
    for (int i = 0; i < 80; ++i) {
      const long double mid = (in + out) / 2;
      (power(mid) > half ? in : out) = mid;
    }
    return (in + out) / 2;
  };
  const long double widthV = halfPoint(peak + 10 * std::fabs(vi)) - halfPoint(peak - 10 * std::fabs(vi));
  const long double widthGHz = widthV * q / (2 * std::numbers::pi_v<long double>) / 1e9L;
  EXPECT_NEAR(static_cast<double>(IntrinsicWidthGHz(p->velocity, q) / widthGHz), 1, 1e-6);
  EXPECT_NEAR(static_cast<double>(ImaginaryFrequency(p->velocity, q) / (-widthGHz * 1e9L / 2)), 1, 1e-6);
}

// The rows of one q d do not depend on which other q d are asked for: the
// cut-offs followed reach a fixed limit, not the largest q d requested
// (S2 and S3 of the defaults are leaky at q d = 1.3 from cut-offs at 2.5 and
// 4.1).
TEST(LeakyModes, RowsOfOneQdDoNotDependOnTheOtherQdAsked) {
  const LayeredCase c = test::DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  const TFloat qd = 1.3L;
  std::vector<TFloat> many = Grid(0.5L, 3, 26);
  many.push_back(qd);
  const ModePaths alone = TraceModePaths(f, {qd}), together = TraceModePaths(f, many);
  int compared = 0;
  for (const ModePath& path : together.modes) {
    const std::optional<PathPoint> a = PointAt(alone, path.mode, qd), b = PointAt(together, path.mode, qd);
    ASSERT_EQ(a.has_value(), b.has_value()) << ModeName(path.mode);
    if (!a) continue;
    EXPECT_EQ(a->kind, b->kind) << ModeName(path.mode);
    EXPECT_LT(std::abs(a->velocity / b->velocity - TFloat(1)), 1e-15L) << ModeName(path.mode);
    ++compared;
  }
  EXPECT_GE(compared, 4);  // R true, S1, S2 and S3 leaky
}

// Over the whole range of q d every path past a cut-off is followed to its
// end, and no two modes share a leaky root at one q d (a path that jumped
// onto another mode's would), also where the slow layer's modes crowd.
TEST(LeakyModes, EveryPathIsFollowedToItsEndWithoutJumpingOntoAnother) {
  for (const LayeredCase& c : {test::DefaultPair(), test::StiffPair(), test::SlowPair()}) {
    const SecularFunction f(c.substrate, c.layer);
    const ModePaths paths = TraceModePaths(f, Grid(0.01L, 30, 120));
    for (const PastCutOff& past : paths.past) {
      EXPECT_TRUE(past.followed) << c.name << " " << ModeName(past.cutOff.mode);
    }
    for (const BranchWarning& w : paths.warnings) {
      EXPECT_NE(w.text.find("reaches the substrate's longitudinal velocity"), std::string::npos)
          << c.name << ": " << w.text;
    }
    struct Root {
      TFloat qd;
      ComplexTFloat alpha;
      ModeIndex mode;
    };
    std::vector<Root> roots;
    for (const ModePath& path : paths.modes) {
      for (const PathPoint& p : path.points) {
        if (p.kind == BranchKind::Leaky) roots.push_back({p.qd, p.alpha, path.mode});
      }
    }
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.qd < b.qd; });
    for (std::size_t k = 0; k < roots.size(); ++k) {
      for (std::size_t j = k + 1; j < roots.size() && roots[j].qd == roots[k].qd; ++j) {
        EXPECT_GT(std::abs(roots[j].alpha - roots[k].alpha), 1e-9L)
            << c.name << " " << ModeName(roots[k].mode) << " and " << ModeName(roots[j].mode) << " at qd "
            << roots[k].qd;
      }
    }
    EXPECT_GE(roots.size(), 5u) << c.name;
  }
}

// One mode alone, as a fit asks for it: the same points as the full
// listing, also for a mode whose cut-off lies far above the q d asked (S5 of
// the defaults is leaky at q d = 3 from its cut-off at 7.6).
TEST(LeakyModes, OneModeAloneHasThePointsOfTheFullListing) {
  const LayeredCase c = test::DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  const std::vector<TFloat> qd = {0.5L, 1.3L, 2.52L, 3, 4};
  const ModePaths all = TraceModePaths(f, qd);
  for (const ModeIndex mode : {1, 2, 5}) {
    const std::vector<std::optional<PathPoint>> alone = ModePathAt(f, mode, qd);
    ASSERT_EQ(alone.size(), qd.size());
    for (std::size_t k = 0; k < qd.size(); ++k) {
      const std::optional<PathPoint> expected = PointAt(all, mode, qd[k]);
      ASSERT_EQ(alone[k].has_value(), expected.has_value()) << ModeName(mode) << " at qd " << qd[k];
      if (!expected) continue;
      EXPECT_EQ(alone[k]->kind, expected->kind) << ModeName(mode) << " at qd " << qd[k];
      EXPECT_LT(std::abs(alone[k]->velocity / expected->velocity - TFloat(1)), 1e-15L)
          << ModeName(mode) << " at qd " << qd[k];
    }
  }
  EXPECT_EQ(ModePathAt(f, 5, {3})[0]->kind, BranchKind::Leaky);
}

TEST(LeakyModes, OptionsSelectTheModesAndKinds) {
  const LayeredCase c = test::DefaultPair();
  const SecularFunction f(c.substrate, c.layer);
  const std::vector<TFloat> qd = Grid(0.5L, 1.5L, 11);
  PathOptions trueOnly;
  trueOnly.pastCutOffs = false;
  const ModePaths onlyTrue = TraceModePaths(f, qd, trueOnly);
  EXPECT_TRUE(onlyTrue.past.empty());
  for (const ModePath& path : onlyTrue.modes) {
    for (const PathPoint& p : path.points) EXPECT_EQ(p.kind, BranchKind::True) << ModeName(path.mode);
  }
  PathOptions s1;
  s1.modes = {1};
  const ModePaths onlyS1 = TraceModePaths(f, qd, s1);
  ASSERT_EQ(onlyS1.modes.size(), 1u);
  EXPECT_EQ(onlyS1.modes[0].mode, 1);
  EXPECT_EQ(onlyS1.modes[0].points.size(), qd.size());

  for (const TFloat limit : {0.0L, -1.0L, 100.5L}) {
    PathOptions bad;
    bad.cutOffLimit = limit;
    EXPECT_THROW(TraceModePaths(f, qd, bad), std::invalid_argument) << limit;
  }
  EXPECT_THROW(TraceModePaths(f, {1, 0}), std::invalid_argument);
  EXPECT_TRUE(TraceModePaths(f, {}).modes.empty());
}

}  // namespace
}  // namespace bls::test
