// The residual model of a fit: every measured peak against the model of a
// backscattering measurement, r_i = (f_model - f_measured) / sigma_i, as a
// function of the free parameters (the rest of the sample held at its
// values). One evaluation solves the modes at every angle's q*d at once.
#pragma once

#include <cstddef>
#include <vector>

#include "fit/FitParameters.h"
#include "fit/LeastSquares.h"
#include "fit/SurfaceModeSolver.h"
#include "physics/Measurement.h"

namespace bls {

// The model at one set of parameter values.
struct PeakEvaluation {
  SampleValues values;
  std::vector<TFloat> velocity;    // m/s, per peak
  std::vector<TFloat> alpha;       // the mode's substrate decay constant, per peak (0 when missing)
  std::vector<double> modelGHz;    // per peak
  std::vector<double> normalized;  // (model - measured) / sigma, per peak
  // The peak's mode does not exist at its q*d: it was given the substrate's
  // transverse velocity instead.
  std::vector<bool> missing;
  // The peak lies on its mode's leaky part, below the cut-off: `velocity` is
  // the real part of `leakyVelocity`, whose substrate decay constant is
  // `leakyAlpha`. Neither missing nor a true mode.
  std::vector<bool> leaky;
  std::vector<ComplexTFloat> leakyVelocity;
  std::vector<ComplexTFloat> leakyAlpha;
  DenseMatrix jacobian;  // d normalized / d p, when asked for
};

class PeakResiduals : public LeastSquaresProblem {
 public:
  PeakResiduals(const SurfaceModeSolver& solver, const SampleValues& values, MeasuredPeaks peaks,
                std::vector<FitParameter> free);

  std::size_t residualCount() const override { return peaks_.size(); }
  std::size_t parameterCount() const override { return free_.size(); }
  bool residuals(std::span<const double> p, std::span<double> r) override;
  void jacobian(std::span<const double> p, DenseMatrix& jacobian) override;

  // The sample with the free parameters set to p.
  SampleValues valuesAt(std::span<const double> p) const;
  // The model at p, which must lie in the physical range; the true modes
  // started from `history`'s nearby structures when one is given. A peak on
  // a leaky part is found along its path from the cut-off all the same:
  // whether it lies on that path depends on the whole path (the cut-off's
  // q d, the fold, where Re v reaches vL_S), which a nearby structure's root
  // does not tell.
  PeakEvaluation evaluate(std::span<const double> p, bool withJacobian,
                          SolveHistory* history = nullptr) const;

  const MeasuredPeaks& peaks() const { return peaks_; }
  const std::vector<FitParameter>& free() const { return free_; }

 private:
  void addLeakyPeaks(PeakEvaluation& e, const std::vector<TFloat>& groupQd,
                     const LayeredHalfSpace& structure) const;
  void addJacobian(PeakEvaluation& e) const;

  struct AngleGroup {
    double angleDeg;
    std::vector<std::size_t> peaks;
    int modeCount;  // modes to solve for: the highest measured index + 1
  };
  const SurfaceModeSolver& solver_;
  SampleValues values_;
  MeasuredPeaks peaks_;
  std::vector<FitParameter> free_;
  std::vector<AngleGroup> groups_;
  // The latest evaluation, reused when the solver asks for the Jacobian at
  // the point it has just evaluated.
  std::vector<double> cachedAt_;
  bool cachedJacobian_ = false;
  PeakEvaluation cached_;
};

}  // namespace bls
