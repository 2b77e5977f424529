#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "events/FormEvents.h"
#include "fit/Fit.h"
#include "fit/FitFixture.h"
#include "fitting/ChiSquareMap.h"
#include "fitting/CorrelationMap.h"
#include "support/Defaults.h"
#include "support/ModelComparison.h"
#include "support/RecordingMonitor.h"

namespace bls::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A grid of a known field, f(x, y) given, minimum 0 where f has it.
ChiSquareGrid GridOf(double (*f)(double, double), double lo, double hi, int n) {
  ChiSquareGrid g;
  for (int k = 0; k < n; ++k) {
    const TFloat v = static_cast<TFloat>(lo + (hi - lo) * k / (n - 1));
    g.xs.push_back(v);
    g.ys.push_back(v);
  }
  for (TFloat x : g.xs)
    for (TFloat y : g.ys) g.chi2.push_back(f(static_cast<double>(x), static_cast<double>(y)));
  g.minimum = 0;
  return g;
}

// Where the ray p + t u (t > 0) first meets a contour segment; NaN if never.
double RayHit(const std::vector<ContourSegment>& segments, double px, double py, double ux, double uy) {
  double best = kNaN;
  for (const ContourSegment& s : segments) {
    const double ax = static_cast<double>(s.x0), ay = static_cast<double>(s.y0);
    const double dx = static_cast<double>(s.x1) - ax, dy = static_cast<double>(s.y1) - ay;
    const double det = ux * (-dy) - uy * (-dx);
    if (det == 0) continue;
    const double rx = ax - px, ry = ay - py;
    const double t = (rx * (-dy) - ry * (-dx)) / det;
    const double u = (ux * ry - uy * rx) / det;
    if (t > 0 && u >= 0 && u <= 1 && !(t >= best)) best = t;
  }
  return best;
}

TEST(ChiSquareMap, ContourLevelsAreTheTwoParameterConfidenceRegionsAndBandsFollowThem) {
  // chi2 with two degrees of freedom: P(chi2 < x) = 1 - exp(-x / 2).
  EXPECT_NEAR(1 - std::exp(-kOneSigmaLevel2D / 2), 0.6827, 2e-3);
  EXPECT_NEAR(1 - std::exp(-kTwoSigmaLevel2D / 2), 0.9545, 2e-3);
  const struct {
    double delta;
    std::optional<Rgb> color;
  } cases[] = {
      {0, clRed},       {2.2999, clRed},    {2.30, clOrange},     {6.1799, clOrange},
      {6.18, clYellow}, {1e12, clRedBrown}, {kNaN, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ChiSquareBandColor(c.delta), c.color) << c.delta;
}

TEST(ChiSquareMap, ContoursOfAKnownFieldLieOnItsLevelLineAndSkipMissingCells) {
  // x^2 + y^2 = 4: a circle of radius 2; with 81 points over [-3, 3] the
  // linear interpolation along cell edges stays within 1e-2 of it.
  ChiSquareGrid circle = GridOf([](double x, double y) { return x * x + y * y; }, -3, 3, 81);
  const std::vector<ContourSegment> segments = ContourSegments(circle, 4);
  ASSERT_GT(segments.size(), 100u);
  for (const ContourSegment& s : segments) {
    EXPECT_NEAR(std::hypot(static_cast<double>(s.x0), static_cast<double>(s.y0)), 2, 1e-2);
    EXPECT_NEAR(std::hypot(static_cast<double>(s.x1), static_cast<double>(s.y1)), 2, 1e-2);
  }
  for (double angle = 0; angle < 6.28; angle += 0.5) {
    EXPECT_NEAR(RayHit(segments, 0, 0, std::cos(angle), std::sin(angle)), 2, 1e-2) << angle;
  }

  // A cell the physics refused (NaN) carries no piece of the line: the
  // circle gets a gap where it crosses the positive x axis.
  const std::size_t n = circle.ys.size();
  circle.chi2[67 * n + 40] = kNaN;  // x = 2.025, y = 0
  EXPECT_TRUE(std::isnan(RayHit(ContourSegments(circle, 4), 0, 0, 1, 0)));
  EXPECT_NEAR(RayHit(ContourSegments(circle, 4), 0, 0, -1, 0), 2, 1e-2);
}

// Window workspace with the layer's starting constants near the best fit of
// the default table, the map of c11_L against c12_L at resolution S.
struct LayerMapWindow {
  FormEvents window;
  LayerMapWindow() {
    window.setThreadCount(2);
    Form& form = window.workspace().form;
    form.setText(ControlId::Edit165, "205");
    form.setText(ControlId::Edit166, "90");
    window.Button5Click();
    form.setItemIndex(ControlId::RadioGroup1, 2);
    form.setItemIndex(ControlId::RadioGroup2, 3);
    form.setItemIndex(ControlId::RadioGroup5, 0);
  }
  Workspace& ws() { return window.workspace(); }
};

TEST(ChiSquareMap, MinimumCellLiesWithinOneCellOfTheFitOfTheSamePair) {
  LayerMapWindow w;
  const MeasuredPeaks peaks = DefaultPeaks();
  const Model before = w.ws().model;
  const ChiSquareGrid grid = drawChiSquareMap(w.ws(), peaks);
  ExpectSameModel(before, w.ws().model);
  ASSERT_TRUE(grid.minimum);

  FitRequest request{CurrentSampleValues(w.ws()), peaks, {FitParameter::C11Layer, FitParameter::C12Layer}};
  FitOptions options;
  options.multipleStarts = false;
  const FitResult fit = FitPeaks(BranchModeSolver(), request, options);
  ASSERT_TRUE(fit.converged);
  const double step = static_cast<double>(grid.xs[1] - grid.xs[0]);
  EXPECT_NEAR(static_cast<double>(grid.xs[grid.minColumn]), fit.parameters[0].value, step);
  EXPECT_NEAR(static_cast<double>(grid.ys[grid.minRow]), fit.parameters[1].value, step);
  EXPECT_LE(*grid.minimum, fit.chi2 * 1.5) << "a cell within one step of the best fit";
  EXPECT_GE(*grid.minimum, fit.chi2 * (1 - 1e-9)) << "no cell below the fitted minimum";
  EXPECT_EQ(w.ws().mapCaption, kChiSquareMapCaption);
}

TEST(ChiSquareMap, OneSigmaContourMatchesTheCovarianceEllipseOfTheFit) {
  // Noise-free peaks from the reference at known constants with a tenth of
  // the default uncertainties: over the 1 sigma region the model is linear
  // to well within the 10 % asked for.
  MeasuredPeaks peaks = DefaultPeaks();
  for (MeasuredPeak& p : peaks) p.uncertaintyGHz /= 10;
  const SampleValues truth = TrueValues();
  peaks = SyntheticPeaks(truth, peaks);
  FitRequest request{truth, peaks, {FitParameter::C11Layer, FitParameter::C12Layer}};
  FitOptions options;
  options.multipleStarts = false;
  const FitResult fit = FitPeaks(BranchModeSolver(), request, options);
  ASSERT_TRUE(fit.converged);
  const double cx = fit.parameters[0].value, cy = fit.parameters[1].value;
  const double a = fit.covariance(0, 0), b = fit.covariance(0, 1), d = fit.covariance(1, 1);

  constexpr int n = 61;
  const double hx = 1.4 * std::sqrt(kOneSigmaLevel2D * a), hy = 1.4 * std::sqrt(kOneSigmaLevel2D * d);
  std::vector<TFloat> xs, ys;
  for (int k = 0; k < n; ++k) {
    xs.push_back(static_cast<TFloat>(cx - hx + 2 * hx * k / (n - 1)));
    ys.push_back(static_cast<TFloat>(cy - hy + 2 * hy * k / (n - 1)));
  }
  const ChiSquareGrid grid = ComputeChiSquareGrid(BranchModeSolver(), fit.values, peaks,
                                                  FitParameter::C11Layer, FitParameter::C12Layer, xs, ys, 2);
  const std::vector<ContourSegment> contour = ContourSegments(grid, kOneSigmaLevel2D);

  // The ellipse d^T C^-1 d = 2.30: semi-axes sqrt(2.30 lambda) along the
  // eigenvectors of the covariance C.
  const double mean = (a + d) / 2, spread = std::sqrt((a - d) * (a - d) / 4 + b * b);
  for (const double lambda : {mean + spread, mean - spread}) {
    const double ux0 = b, uy0 = lambda - a, norm = std::hypot(ux0, uy0);
    const double radius = std::sqrt(kOneSigmaLevel2D * lambda);
    for (const double sign : {1.0, -1.0}) {
      const double hit = RayHit(contour, cx, cy, sign * ux0 / norm, sign * uy0 / norm);
      EXPECT_NEAR(hit, radius, 0.1 * radius) << "eigenvalue " << lambda << " direction " << sign;
    }
  }
}

// A solver that counts its solves and can stop the test's grid from inside.
class CountingSolver : public BranchModeSolver {
 public:
  std::vector<std::vector<SurfaceMode>> modes(const LayeredHalfSpace& s,
                                              const std::vector<TFloat>& qd) const override {
    ++solves;
    return BranchModeSolver::modes(s, qd);
  }
  std::vector<std::vector<SurfaceMode>> modesAlong(const LayeredHalfSpace& s, const std::vector<TFloat>& qd,
                                                   SolveHistory& history) const override {
    ++solves;
    const int before = history.nearSolves;
    std::vector<std::vector<SurfaceMode>> modes = BranchModeSolver::modesAlong(s, qd, history);
    nearSolves += history.nearSolves - before;
    return modes;
  }
  mutable std::atomic<int> solves{0};
  mutable std::atomic<int> nearSolves{0};
};

// The layer's c11 against its c12 over a wide range: cells the physics
// refuses (c12 >= c11), S1 and S2 passing their cut-offs at measured angles
// (a mode count that changes from one cell to the next) and peaks on leaky
// parts. Every cell's modes start from the cells below it in the column; each
// chi2 must be the one of a fresh solve of that cell alone, and the thread
// count must change no bit.
TEST(ChiSquareMap, CellsStartedFromTheirNeighboursHoldTheChiSquareOfAFreshSolve) {
  const MeasuredPeaks peaks = DefaultPeaks();
  const SampleValues values = DefaultValues();
  std::vector<TFloat> xs, ys;
  for (int k = 0; k < 10; ++k) xs.push_back(260 + 36 * k);
  for (int k = 0; k < 16; ++k) ys.push_back(140 + 12 * k);
  const CountingSolver solver;
  const ChiSquareGrid one =
      ComputeChiSquareGrid(solver, values, peaks, FitParameter::C11Layer, FitParameter::C12Layer, xs, ys, 1);
  const ChiSquareGrid three =
      ComputeChiSquareGrid(solver, values, peaks, FitParameter::C11Layer, FitParameter::C12Layer, xs, ys, 3);
  int refused = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    for (std::size_t j = 0; j < ys.size(); ++j) {
      SampleValues cell = values;
      cell.c11Layer = xs[i];
      cell.c12Layer = ys[j];
      double fresh = kNaN;
      if (!PhysicalRangeViolation(cell)) fresh = ChiSquareAt(solver, cell, peaks);
      const double walked = one.at(i, j);
      const std::string where =
          std::to_string(static_cast<double>(xs[i])) + ", " + std::to_string(static_cast<double>(ys[j]));
      if (std::isnan(fresh)) {
        ++refused;
        EXPECT_TRUE(std::isnan(walked)) << where;
      } else {
        EXPECT_NEAR(walked / fresh, 1, 1e-12) << where;
      }
      const double threaded = three.at(i, j);
      EXPECT_TRUE(std::memcmp(&walked, &threaded, sizeof walked) == 0) << where;
    }
  }
  EXPECT_GT(refused, 0);
  // Most cells of the first grid started from their neighbours.
  EXPECT_GT(solver.nearSolves.load(), 2 * static_cast<int>(xs.size() * ys.size() - refused) / 3);
}

// A cancel at the calling thread's first report (after its first column)
// stops the other thread at its next cell. Once the report was made, every
// solve on the other thread lingers before it returns, long enough for the
// cancel to arrive: only the solve under way at the report may follow it.
TEST(ChiSquareMap, ACancelStopsTheOtherThreadsAtTheirNextCell) {
  struct LingeringSolver : CountingSolver {
    std::vector<std::vector<SurfaceMode>> modesAlong(const LayeredHalfSpace& s, const std::vector<TFloat>& qd,
                                                     SolveHistory& history) const override {
      std::vector<std::vector<SurfaceMode>> modes = CountingSolver::modesAlong(s, qd, history);
      if (reported.load() && std::this_thread::get_id() != caller) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      return modes;
    }
    std::thread::id caller = std::this_thread::get_id();
    mutable std::atomic<bool> reported{false};
  };
  const LingeringSolver solver;
  std::vector<TFloat> xs, ys;
  for (int k = 0; k < 24; ++k) xs.push_back(400 + 2 * k);
  for (int k = 0; k < 10; ++k) ys.push_back(200 + 2 * k);
  struct Cancel {};
  int atCancel = -1;
  EXPECT_THROW(ComputeChiSquareGrid(solver, DefaultValues(), DefaultPeaks(), FitParameter::C11Layer,
                                    FitParameter::C12Layer, xs, ys, 2,
                                    [&](std::size_t, std::size_t) {
                                      solver.reported.store(true);
                                      atCancel = solver.solves.load();
                                      throw Cancel();
                                    }),
               Cancel);
  EXPECT_GE(atCancel, 10);
  EXPECT_LE(solver.solves.load(), atCancel + 1) << "of " << xs.size() * ys.size() << " cells";
}

TEST(ChiSquareMap, CancelStopsBeforeAnyCellAndTheGMapAfterwardsIsTheUsualOne) {
  // The g map drawn on a window that never painted delta chi2 ...
  LayerMapWindow plain;
  plain.window.Button6Click();

  // ... and on one whose delta chi2 map was cancelled, then switched back.
  LayerMapWindow w;
  RecordingMonitor cancelAtFirst(1);
  w.window.setProgressMonitor(&cancelAtFirst);
  w.ws().form.setChecked(ControlId::CheckBox30, true);
  const Model before = w.ws().model;
  w.window.Button6Click();
  EXPECT_EQ(w.ws().model.c11LayMod, before.c11LayMod);
  EXPECT_EQ(w.ws().model.c12LayMod, before.c12LayMod);
  ASSERT_FALSE(cancelAtFirst.titles.empty());
  EXPECT_EQ(cancelAtFirst.titles.back(), "Cij correlations (delta chi2)");
  w.window.setProgressMonitor(nullptr);
  w.ws().form.setChecked(ControlId::CheckBox30, false);
  w.window.Button6Click();

  EXPECT_TRUE(w.ws().canvas.pixels() == plain.ws().canvas.pixels()) << "the g map's pixels";
  EXPECT_EQ(w.ws().mapCaption, "");
}

}  // namespace
}  // namespace bls::test
