// The fit of a sample's constants to measured BLS peaks: weighted least
// squares of chi2 = sum ((f_model - f_measured) / sigma)^2 over the free
// parameters, from a fixed set of starts, with the covariance of the best
// minimum, derived quantities and warnings. The window's fit dialog and the
// command line call this; the report (FitReport.h) prints the result.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fit/Covariance.h"
#include "fit/DerivedQuantities.h"
#include "fit/FitParameters.h"
#include "fit/FitWarnings.h"
#include "fit/SurfaceModeSolver.h"
#include "physics/Measurement.h"

namespace bls {

struct FitRequest {
  // The starting point of the free parameters and the values of the rest.
  SampleValues values;
  MeasuredPeaks peaks;
  // In the order the caller wants the report in; no repeats.
  std::vector<FitParameter> free;
};

struct FitOptions {
  // The starts are fitted on up to this many threads; the result does not
  // depend on it.
  int threads = 2;
  // Fit from the fixed set of starts (FitStarts.h), or from the current values only.
  bool multipleStarts = true;
  // Checked between iterations; a set flag ends the fit, not converged.
  const std::atomic<bool>* cancel = nullptr;
  // Called after each iteration with the start's number (from 0), the
  // number of starts and the iteration within the start (from 1); from the
  // fitting threads, one call at a time.
  std::function<void(int start, int starts, int iteration)> onProgress;
};

struct ParameterEstimate {
  FitParameter parameter;
  double value = 0;
  double uncertainty = 0;        // sigmas taken as absolute
  double uncertaintyScaled = 0;  // times sqrt(chi2 / dof)
};

struct PeakResidual {
  MeasuredPeak peak;
  // The model frequency and (model - measured) / sigma; nothing when the
  // mode does not exist at the solution (or the fit did not converge).
  std::optional<double> modelGHz;
  std::optional<double> normalized;
};

struct FitResult {
  bool converged = false;
  bool cancelled = false;
  std::string stopReason;  // the solver's, of the start shown
  std::vector<FitParameter> free;
  // Values, uncertainties and everything below are NaN or empty unless converged.
  std::vector<ParameterEstimate> parameters;
  SampleValues values;  // the whole sample at the solution
  std::vector<DerivedQuantity> derived;
  DenseMatrix covariance;   // in the order of `free`
  DenseMatrix correlation;  // in the order of `free`
  double chi2 = 0;
  int dof = 0;  // peaks used minus free parameters
  double reducedChi2 = 0;
  double pValue = 0;                    // P(chi2' >= chi2 | dof)
  std::vector<PeakResidual> residuals;  // in the order of the request's peaks
  std::vector<FitWarning> warnings;
  int starts = 0;
  int startsConverged = 0;
  int iterations = 0;  // of the start shown
};

// Nothing when the request can be fitted, otherwise a sentence naming the
// first problem: no free parameter or one named twice, values outside the
// physical range, a peak (numbered from 1) with an angle outside (0, 90]
// degrees, a frequency or uncertainty that is not a positive number, a
// negative mode, a repeated (angle, mode), or fewer peaks than free
// parameters.
std::optional<std::string> CheckFitRequest(const FitRequest& request);

// Fits. A request that CheckFitRequest refuses, or whose starting values the
// mode solver does not take (a q*d beyond its range, say), throws
// std::invalid_argument with its sentence; a root the solver cannot find at
// the starting values throws std::runtime_error. Later in the fit such
// failures end that start, not converged, with the message as its reason.
FitResult FitPeaks(const SurfaceModeSolver& solver, const FitRequest& request,
                   const FitOptions& options = {});

// chi2 of the peaks at `values` (sigmas absolute), over the peaks whose mode
// exists there; for maps of chi2 over two parameters. Values the mode solver
// does not take throw std::invalid_argument (CheckFitRequest's physical range
// keeps clear of them), a root it cannot find std::runtime_error. With a
// history, the modes start from its nearby structures (SolveHistory).
double ChiSquareAt(const SurfaceModeSolver& solver, const SampleValues& values, const MeasuredPeaks& peaks,
                   SolveHistory* history = nullptr);

}  // namespace bls
