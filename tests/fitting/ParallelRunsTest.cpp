// The correlation map and the dispersion curves on several threads against the
// same operations on the calling thread alone (thread count 1, the plain
// sequential algorithm): the same pixels, the same model to the last bit, the
// same texts, and the same fault at the same point. And a cancel: it stops
// where the monitor asked, keeps what was drawn until then and, in a map,
// still restores the swept constants.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fitting/CorrelationMap.h"
#include "fitting/Correlator.h"
#include "fitting/DispersionCurves.h"
#include "model/HandyMode.h"
#include "support/Defaults.h"
#include "support/ModelComparison.h"
#include "support/RecordingMonitor.h"

namespace bls::test {
namespace {

using Prepare = std::function<void(Workspace&)>;
using Operation = void (*)(Workspace&);

// What an operation leaves behind.
struct Outcome {
  std::string stop;  // the fault, "cancelled", or empty when it ended normally
  std::vector<Rgb> pixels;
  Rgb pen = 0, brush = 0;
  int penX = 0, penY = 0;
  Model model;
  std::vector<std::string> texts;  // every control's text
  std::int64_t offWalk = 0;        // evaluations the run made off its walk
};

std::string StopText(Operation operation, Workspace& ws) {
  try {
    operation(ws);
  } catch (const OperationCancelled&) {
    return "cancelled";
  } catch (const std::exception& fault) {
    return fault.what();
  }
  return {};
}

Outcome Capture(const Workspace& ws, std::string stop) {
  Outcome out;
  out.stop = std::move(stop);
  out.pixels = ws.canvas.pixels();
  out.pen = ws.canvas.penColor();
  out.brush = ws.canvas.brushColor();
  out.penX = ws.canvas.penX();
  out.penY = ws.canvas.penY();
  out.model = ws.model;
  for (int i = 0; i < kControlCount; ++i) out.texts.push_back(ws.form.text(static_cast<ControlId>(i)));
  out.offWalk = ws.run.evaluationsOffWalk;
  return out;
}

// A workspace at the defaults, `prepare`d, on a white canvas so that every
// painted pixel shows.
std::unique_ptr<Workspace> Prepared(const Prepare& prepare) {
  // A workspace carries a full-window canvas: keep it off the stack.
  auto ws = std::make_unique<Workspace>();
  TakeDefaults(*ws);
  ws->canvas.clear(clWhite);
  prepare(*ws);
  return ws;
}

Outcome RunOn(Operation operation, int threads, const Prepare& prepare, ProgressMonitor* monitor = nullptr) {
  auto ws = Prepared(prepare);
  ws->run.threads = threads;
  ws->run.monitor = monitor;
  const std::string stop = StopText(operation, *ws);
  return Capture(*ws, stop);
}

int DifferentPixels(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
  int different = 0;
  for (std::size_t i = 0; i < a.size(); ++i) different += a[i] != b[i] ? 1 : 0;
  return different;
}

int Painted(const Outcome& outcome) {
  int painted = 0;
  for (const Rgb pixel : outcome.pixels) painted += pixel != clWhite ? 1 : 0;
  return painted;
}

void ExpectSameOutcome(const Outcome& expected, const Outcome& actual) {
  EXPECT_EQ(actual.stop, expected.stop);
  EXPECT_EQ(DifferentPixels(actual.pixels, expected.pixels), 0);
  EXPECT_EQ(actual.pen, expected.pen);
  EXPECT_EQ(actual.brush, expected.brush);
  EXPECT_EQ(actual.penX, expected.penX);
  EXPECT_EQ(actual.penY, expected.penY);
  ExpectSameModel(expected.model, actual.model);
  for (int i = 0; i < kControlCount; ++i) {
    EXPECT_EQ(actual.texts[i], expected.texts[i]) << ControlName(static_cast<ControlId>(i));
  }
}

enum Resolution { S = 0, M = 2 };

struct RunCase {
  const char* name;
  Prepare prepare;
  std::string stop;  // how the sequential run ends: "" normally, or the start of its fault
  bool paints;       // something is painted before it ends
};

// Returns the evaluations the parallel runs made off their walks.
std::int64_t ExpectThreadsChangeNothing(Operation operation, const RunCase& c,
                                        std::vector<int> threadCounts = {2, 3}) {
  SCOPED_TRACE(c.name);
  const Outcome sequential = RunOn(operation, 1, c.prepare);
  if (c.stop.empty()) {
    EXPECT_EQ(sequential.stop, "");
  } else {
    EXPECT_EQ(sequential.stop.substr(0, c.stop.size()), c.stop);
  }
  EXPECT_EQ(Painted(sequential) > 0, c.paints);
  std::int64_t offWalk = 0;
  for (const int threads : threadCounts) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    const Outcome parallel = RunOn(operation, threads, c.prepare);
    ExpectSameOutcome(sequential, parallel);
    offWalk += parallel.offWalk;
  }
  return offWalk;
}

Prepare Map(
    int x, int y, int resolution, const Prepare& more = [](Workspace&) {}) {
  return [=](Workspace& ws) {
    ws.form.setItemIndex(ControlId::RadioGroup1, x);
    ws.form.setItemIndex(ControlId::RadioGroup2, y);
    ws.form.setItemIndex(ControlId::RadioGroup5, resolution);
    // Sliders away from the centre: the restore has something to restore.
    ws.form.setPosition(ControlId::ScrollBar5, -300);
    SliderUpdate(ws, ControlId::ScrollBar5);
    ws.form.setPosition(ControlId::ScrollBar10, 200);
    SliderUpdate(ws, ControlId::ScrollBar10);
    more(ws);
  };
}

Prepare Texts(std::vector<std::pair<ControlId, const char*>> texts) {
  return [=](Workspace& ws) {
    for (const auto& [id, text] : texts) ws.form.setText(id, text);
  };
}

TEST(ParallelRuns, CorrelationMapsEqualTheSequentialMaps) {
  const RunCase cases[] = {
      {"c11_S / c12_S at M", Map(0, 1, M), "", true},
      {"c11_S / c11_L at S", Map(0, 2, S), "", true},
      {"c11_S / c12_L at S", Map(0, 3, S), "", true},
      {"c12_S / c11_L at S", Map(1, 2, S), "", true},
      {"c12_S / c12_L at S", Map(1, 3, S), "", true},
      {"c11_L / c12_L at M", Map(2, 3, M), "", true},
      // Faults at the first cell: the labels are written, no cell painted.
      {"fine factor 0", Map(0, 1, S, Texts({{ControlId::Edit231, "0"}})), "Floating point division by zero",
       false},
      {"laser line 0", Map(2, 3, M, Texts({{ControlId::Edit4, "0"}})), "Floating point division by zero",
       false},
      // c11_S near 2^64 GPa with a 38 GPa range: the x step of 0.9 GPa is
      // below half a unit in the last place, so the first column is painted
      // (over 1000 rows of a 1000 GPa c12_S range, two batches) and the map is
      // refused when x cannot advance.
      {"x step lost after the first column",
       Map(0, 1, S,
           Texts({{ControlId::MaskEdit30, "18446744073709551616"},
                  {ControlId::MaskEdit13, "18446744073709551654"},
                  {ControlId::MaskEdit32, "100"},
                  {ControlId::MaskEdit28, "1100"}})),
       "Cij correlations: the map step is too small", true},
  };
  // Three threads (more than the cores) split the batches unevenly: once is
  // enough for the slower maps.
  for (const RunCase& c : cases) ExpectThreadsChangeNothing(drawCorrelationMap, c, {2});
  ExpectThreadsChangeNothing(drawCorrelationMap, cases[0], {3});
}

// Texts to type; CheckBox22 in the list clears "Couple figs.".
Prepare Curves(std::vector<std::pair<ControlId, const char*>> texts, TFloat carriedMinimum = 0) {
  return [=](Workspace& ws) {
    for (const auto& [id, text] : texts) {
      if (id == ControlId::CheckBox22) {
        ws.form.setChecked(id, false);
      } else {
        ws.form.setText(id, text);
      }
    }
    ws.model.lastMinimumVelocity = carriedMinimum;
    // Bulk velocities as a redraw leaves them, so that the bulk filter works.
    ws.model.vTSubstrate = 3177.5L;
    ws.model.vTLayer = 3187.4L;
  };
}

TEST(ParallelRuns, DispersionCurvesEqualTheSequentialRun) {
  const RunCase cases[] = {
      {"defaults", Curves({}), "", true},
      {"plot window of its own, bulk separation",
       Curves({{ControlId::CheckBox22, ""},
               {ControlId::Edit173, "3100"},
               {ControlId::Edit177, "5500"},
               {ControlId::Edit183, "2"}}),
       "", true},
      {"a minimum carried in from an earlier run",
       Curves({{ControlId::Edit180, "4000"}, {ControlId::Edit181, "4200"}, {ControlId::Edit188, "7"}}, 4123),
       "", true},
      // From 4096 m/s on, v + 1.5e-16 rounds back to v: the first step there
      // divides 0 by 0, after about 200 steps of dots at 1 degree.
      {"zero_sens lost in the rounding mid-angle",
       Curves({{ControlId::Edit180, "1"}, {ControlId::Edit182, "1.5e-16"}, {ControlId::Edit167, "0.01"}},
              3500),
       "Invalid floating point operation", true},
      {"zero_sens 0", Curves({{ControlId::Edit182, "0"}}, 3500), "Invalid floating point operation", false},
      {"zero_sens so large that v comes back", Curves({{ControlId::Edit182, "1e30"}}, 3500),
       "Dispersion curves: the velocity does not advance", false},
  };
  for (const RunCase& c : cases) {
    // Every |det_g| the run asked for was one computed ahead from its walk:
    // none was evaluated again on the calling thread.
    EXPECT_EQ(ExpectThreadsChangeNothing(drawDispersionCurves, c), 0) << c.name;
  }
}

// The canvas and model as they were at report `at` of an uncancelled run.
struct Snapshot {
  std::vector<Rgb> pixels;
  Model model;
};

Snapshot SnapshotAtReport(Operation operation, const Prepare& prepare, int at) {
  auto ws = Prepared(prepare);
  ws->run.threads = 1;
  RecordingMonitor monitor;
  Snapshot snapshot;
  monitor.onReport = [&](int report) {
    if (report == at) snapshot = {ws->canvas.pixels(), ws->model};
  };
  ws->run.monitor = &monitor;
  EXPECT_EQ(StopText(operation, *ws), "");
  EXPECT_GT(static_cast<int>(monitor.reports.size()), at) << "the run goes on after that report";
  return snapshot;
}

TEST(ParallelRuns, ACancelledMapRestoresTheModelAndShowsItsCorrelator) {
  const Prepare prepare = Map(0, 1, M);
  constexpr int kCancelAt = 2;  // after the first batch of cells
  const Snapshot atCancel = SnapshotAtReport(drawCorrelationMap, prepare, kCancelAt);

  // What "det_g" would show for the constants as the sliders set them.
  auto fresh = Prepared(prepare);
  evaluateGCorrelator(*fresh);

  for (const int threads : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    RecordingMonitor monitor(kCancelAt);
    const Outcome cancelled = RunOn(drawCorrelationMap, threads, prepare, &monitor);
    EXPECT_EQ(cancelled.stop, "cancelled");
    ASSERT_EQ(monitor.reports.size(), 2u);
    EXPECT_EQ(monitor.reports, (std::vector<std::int64_t>{0, 1024}));
    EXPECT_EQ(monitor.titles, std::vector<std::string>{"Cij correlations"});
    EXPECT_EQ(monitor.ends, 1);

    EXPECT_EQ(DifferentPixels(cancelled.pixels, atCancel.pixels), 0) << "the cells painted so far, no more";
    ExpectSameModel(fresh->model, cancelled.model);
    EXPECT_EQ(cancelled.texts[static_cast<int>(ControlId::MaskEdit41)],
              fresh->form.text(ControlId::MaskEdit41));
  }
}

TEST(ParallelRuns, ACancelledDispersionRunKeepsTheDotsDrawnSoFar) {
  const Prepare prepare = Curves({}, 3500);
  // 4608 of the 6750 velocity steps: the dots of 31 to 61 degrees are drawn
  // (below 31 degrees q*d is left of the plot).
  constexpr int kCancelAt = 10;
  const Snapshot atCancel = SnapshotAtReport(drawDispersionCurves, prepare, kCancelAt);
  const Outcome whole = RunOn(drawDispersionCurves, 1, prepare);

  for (const int threads : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    RecordingMonitor monitor(kCancelAt);
    const Outcome cancelled = RunOn(drawDispersionCurves, threads, prepare, &monitor);
    EXPECT_EQ(cancelled.stop, "cancelled");
    ASSERT_EQ(monitor.reports.size(), 10u);
    EXPECT_EQ(monitor.reports.back(), 4608);
    EXPECT_EQ(monitor.ends, 1);

    EXPECT_EQ(DifferentPixels(cancelled.pixels, atCancel.pixels), 0) << "a prefix of the run's dots";
    EXPECT_GT(Painted(cancelled), 0);
    EXPECT_LT(Painted(cancelled), Painted(whole));
    EXPECT_EQ(cancelled.model.lastMinimumVelocity, atCancel.model.lastMinimumVelocity);
    EXPECT_EQ(cancelled.model.detG, atCancel.model.detG) << "the last evaluation before the cancel";
  }
}

}  // namespace
}  // namespace bls::test
