#include "fitting/DispersionCurves.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fitting/DispersionLineScale.h"
#include "fitting/ParallelChunks.h"
#include "model/Conventions.h"
#include "model/DetG.h"
#include "numeric/Faults.h"
#include "numeric/StepLimits.h"
#include "plotting/skala_position_0.h"

namespace bls {

namespace {

// 1 and 89 degrees with pi taken as 3.141592654 (doubles, as typed).
constexpr TFloat kThetaFirst = static_cast<TFloat>(0.017453292522222223);
constexpr TFloat kThetaBound = static_cast<TFloat>(1.5533430344777779);
constexpr TFloat kOneOver180 = static_cast<TFloat>(1.0 / 180.0);
constexpr TFloat kPiOfAngleStep = static_cast<TFloat>(3.141592654);
// The dispersion plot's world x is q*d in hundredths.
constexpr TFloat kHundred = 100;

struct VelocityWindow {
  TFloat low;
  TFloat high;
};

// "Couple figs." makes the plot follow the velocity range of the det_g scan.
VelocityWindow ReadVelocityWindow(const Form& form) {
  if (form.checked(ControlId::CheckBox22)) {
    return {form.number(ControlId::Edit180), form.number(ControlId::Edit181)};
  }
  return {form.number(ControlId::Edit173), form.number(ControlId::Edit177)};
}

// Before anything is drawn: a step that is not positive, or a run of more
// steps than the progress reports can count, is refused. A long run is not:
// it reports progress and can be cancelled. A theta_step too small to change
// the angle makes far too many steps to count; a v_step too small to change
// the velocity is refused where the walk meets it. Returns the planned number
// of velocity steps.
std::int64_t PlanRun(TFloat vLow, TFloat vHigh, TFloat vStep, TFloat thetaStep) {
  if (!(thetaStep > 0)) {
    throw OperationRefused("Dispersion curves: theta_step must be greater than 0.");
  }
  if (vLow < vHigh && !(vStep > 0)) {
    throw OperationRefused("Dispersion curves: v_step must be greater than 0.");
  }
  const TFloat steps = PlannedSteps(kThetaFirst, kThetaBound, thetaStep) * PlannedSteps(vLow, vHigh, vStep);
  if (!Countable(steps)) {
    throw OperationRefused(
        "Dispersion curves: these steps are more than can be counted; choose a larger v_step or "
        "theta_step or a narrower velocity range.");
  }
  return static_cast<std::int64_t>(steps);
}

// Velocity steps between two progress reports, and det_g evaluations computed
// ahead at a time (a few milliseconds of work) and handed to a thread at a time.
constexpr std::int64_t kStepsPerReport = 512;
constexpr std::size_t kEvaluationsAhead = 6144;
constexpr std::size_t kEvaluationsPerChunk = 64;

// Everything a run reads before its first evaluation.
struct CurveRun {
  TFloat vLow = 0, vHigh = 0, vStep = 0;  // m/s
  TFloat zeroSens = 0;                    // m/s
  TFloat bulkSeparation = 0;              // m/s
  TFloat thetaStep = 0;                   // rad
  TFloat xLow = 0, xHigh = 0;             // 100 * qd bounds of the plot
  PlotScale scale;
  std::int64_t plannedSteps = 0;
};

// One velocity step of a run: the angle, its wave vector and the three
// velocities at which |det_g| is taken.
struct CurveStep {
  TFloat theta = 0;         // rad
  TFloat q = 0;             // 1/m
  TFloat v[3] = {0, 0, 0};  // va, va + zs, (va + zs) + zs; m/s
  bool advances = true;     // the next step's va lies above this one's
};

// The order of a run: angles from 1 degree by theta_step below 89 degrees,
// for each the velocity steps from v_low below v_high. The run itself follows
// it, and so do the evaluations computed ahead for it, with the same sums, so
// that the two cannot part.
class CurveWalk {
 public:
  CurveWalk(const CurveRun& run, TFloat lambdaM) : run_(run), lambdaM_(lambdaM) {}

  // The next step, or false once the run ends, also after a step that does
  // not advance (which the run refuses). A zero laser line raises the
  // division-by-zero fault where the first angle's q is formed.
  bool next(CurveStep& step) {
    while (!ended_) {
      if (!inAngle_) {
        if (!(theta_ < kThetaBound)) {
          ended_ = true;
          break;
        }
        q_ = CheckedDivide(kFourPi * std::sin(theta_), lambdaM_);
        v_ = run_.vLow;
        inAngle_ = true;
      }
      if (v_ < run_.vHigh) {
        step.theta = theta_;
        step.q = q_;
        const TFloat va = v_;
        step.v[0] = v_;
        v_ = v_ + run_.zeroSens;
        step.v[1] = v_;
        v_ = v_ + run_.zeroSens;
        step.v[2] = v_;
        v_ = v_ - 2 * run_.zeroSens;
        v_ = v_ + run_.vStep;
        // A zero_sens so large that the round trip va -> va + 2 zs -> va
        // loses va would bring v back to where it was, for ever.
        step.advances = !(v_ <= va);
        if (!step.advances) ended_ = true;
        return true;
      }
      inAngle_ = false;
      theta_ = theta_ + run_.thetaStep;
    }
    return false;
  }

 private:
  const CurveRun& run_;
  TFloat lambdaM_;
  TFloat theta_ = kThetaFirst;
  TFloat q_ = 0;
  TFloat v_ = 0;
  bool inAngle_ = false;
  bool ended_ = false;
};

// |det_g| evaluated right here, on the workspace: the plain sequential run.
class DirectModuli {
 public:
  DirectModuli(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs)
      : model_(model), matrix_(matrix), inputs_(inputs) {}
  TFloat at(TFloat v, TFloat q) { return Modulus(EvaluateDetG(model_, matrix_, inputs_, v, q)); }

 private:
  Model& model_;
  TMacierzeZespol& matrix_;
  const DetGInputs& inputs_;
};

// The minima along v for every angle, and a dot after every velocity step.
// `moduli.at(v, q)` is asked for |det_g| at the walk's points in its order.
template <typename Moduli>
void TraceCurves(Workspace& ws, const CurveRun& run, Moduli& moduli, const ProgressScope& progress) {
  Model& m = ws.model;
  std::int64_t steps = 0;
  progress.report(steps, run.plannedSteps);
  CurveWalk walk(run, m.lambdaM);
  CurveStep step;
  while (walk.next(step)) {
    const TFloat va = step.v[0];
    const TFloat vb = step.v[1];
    const TFloat vc = step.v[2];
    const TFloat da = moduli.at(va, step.q);
    const TFloat db = moduli.at(vb, step.q);
    const TFloat dc = moduli.at(vc, step.q);

    const TFloat s1 = CheckedDivide(db - da, vb - va);
    const TFloat s2 = CheckedDivide(dc - db, vc - vb);
    // Falling slope before vb and rising after it: |det_g| has a minimum at vb.
    if (s1 * s2 < 0 && s2 - s1 > 0) m.lastMinimumVelocity = vb;

    if (!step.advances) {
      throw OperationRefused(
          "Dispersion curves: the velocity does not advance; zero_sens. is too large for v_step.");
    }

    const TFloat x = CheckedDivide(kFourPi * m.thicknessNm * std::sin(step.theta) * kHundred, m.lambdaNm);
    const TFloat vMin = m.lastMinimumVelocity;
    // Minima on a bulk velocity are the dips of a vanishing gamma, not modes.
    // Only a dot that is drawn is mapped: one outside the plot may lie any
    // distance away.
    if (run.vLow < vMin && vMin < run.vHigh && run.xLow < x &&
        std::fabs(vMin - m.vTSubstrate) > run.bulkSeparation &&
        std::fabs(vMin - m.vLSubstrate) > run.bulkSeparation &&
        std::fabs(vMin - m.vTLayer) > run.bulkSeparation &&
        std::fabs(vMin - m.vLLayer) > run.bulkSeparation && x < run.xHigh) {
      std::int32_t px = 0;
      std::int32_t py = 0;
      ToPixel(run.scale, x, vMin, px, py);
      ws.canvas.moveTo(px, py);
      ws.canvas.fillRect(px, py, px + 2, py + 2);
      ws.plots.addDot({x, vMin});
    }
    if (++steps % kStepsPerReport == 0) progress.report(steps, run.plannedSteps);
  }
}

// One point at which the run evaluates det_g.
struct Point {
  TFloat v = 0;
  TFloat q = 0;
};

bool SamePoint(const Point& p, TFloat v, TFloat q) {
  return p.v == v && p.q == q && std::signbit(p.v) == std::signbit(v) && std::signbit(p.q) == std::signbit(q);
}

// A worker's own model and boundary matrix.
struct Lane {
  Model model;
  TMacierzeZespol matrix;
};

// |det_g| computed ahead on `threads` threads: the next points of the walk, a
// batch at a time, each worker on a copy of the model (the constants do not
// change during a run). det_g depends only on the point and the constants,
// and an evaluation touches nothing but the model and matrix it is given, so
// the values are those DirectModuli would give. Should the run ask for a
// point the walk did not give, it is evaluated on the workspace and counted
// in `offWalk`: the run and the walk ahead follow one CurveWalk, so this
// never happens.
class PrefetchedModuli {
 public:
  PrefetchedModuli(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs, const CurveRun& run,
                   int threads, std::int64_t& offWalk)
      : model_(model),
        matrix_(matrix),
        inputs_(inputs),
        walk_(run, model.lambdaM),
        threads_(threads),
        offWalk_(offWalk),
        lanes_(static_cast<std::size_t>(threads), Lane{model, {}}) {
    for (Lane& lane : lanes_) ResizeMatrix(lane.matrix, 6, 6);
  }

  TFloat at(TFloat v, TFloat q) {
    if (next_ == points_.size()) computeAhead();
    asked_ = true;
    last_ = {v, q};
    if (next_ < points_.size() && SamePoint(points_[next_], v, q)) {
      lastFromAhead_ = true;
      return moduli_[next_++];
    }
    // Off the walk: nothing computed ahead can be trusted any more.
    ++offWalk_;
    next_ = points_.size();
    walkValid_ = false;
    lastFromAhead_ = false;
    return Modulus(EvaluateDetG(model_, matrix_, inputs_, v, q));
  }

  // The det_g fields of the workspace's model as after the last evaluation
  // the run asked for, as if it had been made there.
  void settle() {
    if (asked_ && lastFromAhead_) EvaluateDetG(model_, matrix_, inputs_, last_.v, last_.q);
    lastFromAhead_ = false;
  }

 private:
  void computeAhead() {
    points_.clear();
    next_ = 0;
    CurveStep step;
    while (walkValid_ && points_.size() < kEvaluationsAhead && nextStep(step)) {
      for (const TFloat v : step.v) points_.push_back({v, step.q});
    }
    moduli_.resize(points_.size());
    RunChunks(threads_, points_.size(), kEvaluationsPerChunk,
              [this](int worker, std::size_t begin, std::size_t end) {
                Lane& lane = lanes_[static_cast<std::size_t>(worker)];
                for (std::size_t i = begin; i < end; ++i) {
                  moduli_[i] =
                      Modulus(EvaluateDetG(lane.model, lane.matrix, inputs_, points_[i].v, points_[i].q));
                }
              });
  }

  // A fault of the walk is the run's to raise where it meets it: ahead of
  // the run, the walk just stops.
  bool nextStep(CurveStep& step) {
    try {
      return walk_.next(step);
    } catch (const FloatingPointFault&) {
      walkValid_ = false;
      return false;
    }
  }

  Model& model_;
  TMacierzeZespol& matrix_;
  const DetGInputs& inputs_;
  CurveWalk walk_;
  bool walkValid_ = true;
  int threads_;
  std::int64_t& offWalk_;
  std::vector<Lane> lanes_;
  std::vector<Point> points_;
  std::vector<TFloat> moduli_;
  std::size_t next_ = 0;
  bool asked_ = false;
  bool lastFromAhead_ = false;
  Point last_;
};

}  // namespace

void drawDispersionCurves(Workspace& ws) {
  Form& form = ws.form;
  Model& m = ws.model;

  const TFloat vStep = form.number(ControlId::Edit179);
  const VelocityWindow window = ReadVelocityWindow(form);
  const TFloat vLow = window.low;
  const TFloat vHigh = window.high;
  m.scanVStep = vStep;
  m.scanVMin = vLow;
  m.scanVMax = vHigh;
  ResizeMatrix(ws.boundaryMatrix, 6, 6);

  m.dispXMin = kHundred * form.number(ControlId::Edit167);
  m.dispXMax = kHundred * form.number(ControlId::Edit170);
  m.dispXRange = m.dispXMax - m.dispXMin;
  const VelocityWindow plotWindow = ReadVelocityWindow(form);
  m.dispVMin = plotWindow.low;
  m.dispVMax = plotWindow.high;
  m.dispVRange = m.dispVMax - m.dispVMin;

  CurveRun run;
  run.scale = DispersionLineScale(m);
  run.vLow = vLow;
  run.vHigh = vHigh;
  run.vStep = vStep;
  run.zeroSens = form.number(ControlId::Edit182);
  run.bulkSeparation = form.number(ControlId::Edit183) * form.number(ControlId::Edit179);
  run.thetaStep = form.number(ControlId::Edit188) * kOneOver180 * kPiOfAngleStep;
  // The plot's qd bounds as the dots are tested against them.
  run.xLow = kHundred * form.number(ControlId::Edit167);
  run.xHigh = kHundred * form.number(ControlId::Edit170);

  m.lambdaM = form.number(ControlId::Edit4) * kLaserLineNmToM;
  run.plannedSteps = PlanRun(vLow, vHigh, vStep, run.thetaStep);

  ws.canvas.setPenColor(clRed);
  ws.canvas.setBrushColor(clRed);

  const DetGInputs inputs = ReadDetGInputs(form);
  const ProgressScope progress(ws.run, "Dispersion curves");
  const int threads = EffectiveThreads(ws.run);
  if (threads == 1) {
    DirectModuli moduli(m, ws.boundaryMatrix, inputs);
    TraceCurves(ws, run, moduli, progress);
    return;
  }
  PrefetchedModuli moduli(m, ws.boundaryMatrix, inputs, run, threads, ws.run.evaluationsOffWalk);
  try {
    TraceCurves(ws, run, moduli, progress);
  } catch (...) {
    moduli.settle();
    throw;
  }
  moduli.settle();
}

}  // namespace bls
