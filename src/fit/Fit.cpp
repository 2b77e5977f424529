#include "fit/Fit.h"

#include <gsl/gsl_cdf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>

#include "fit/FitStarts.h"
#include "fit/LeastSquares.h"
#include "fit/ModeDerivatives.h"
#include "fit/ParallelFor.h"
#include "fit/PeakResiduals.h"
#include "physics/BackscatteringModel.h"
#include "physics/LineWidth.h"

namespace bls {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two minima are the same when no free parameter differs by more than this
// part of its scale: converged starts agree to about 1e-8.
constexpr double kSameMinimum = 1e-4;
// Converged when the last step moved no parameter by more than this part of
// its size. Near the minimum the steps shrink by a factor of 20 to 50 per
// iteration (the residuals do not vanish), so the values are then good to
// about 1e-9 relative; a tighter test only meets the rounding of chi2 in
// double precision.
constexpr double kStepTolerance = 1e-8;
// A chi2 within this of the best (or within 1 % of it, when larger) is
// comparable: inside the best minimum's one-sigma region in chi2.
constexpr double kComparableChi2 = 1;

std::string PeakText(std::size_t index, const MeasuredPeak& p) {
  return "peak " + std::to_string(index + 1) + " (" + FormatSignificant(p.angleDeg, 10) + " deg, " +
         (p.mode >= 0 ? ModeName(p.mode) : std::string("mode ") + std::to_string(p.mode)) + ")";
}

std::vector<double> FreeValues(const SampleValues& s, const std::vector<FitParameter>& free) {
  std::vector<double> out;
  for (FitParameter p : free) out.push_back(static_cast<double>(ParameterValue(s, p)));
  return out;
}

// The solver's variables are the parameters over these: their size at the
// request's values.
std::vector<double> Scales(const SampleValues& s, const std::vector<FitParameter>& free) {
  std::vector<double> out;
  for (FitParameter p : free) out.push_back(static_cast<double>(DifferenceStep(s, p) / 1e-6L));
  return out;
}

FitResult NotConverged(const FitRequest& request, const std::string& reason) {
  FitResult r;
  r.free = request.free;
  r.stopReason = reason;
  r.values = request.values;
  for (FitParameter p : request.free) r.parameters.push_back({p, kNaN, kNaN, kNaN});
  for (const char* material : {"_layer", "_substrate"}) {
    for (const char* q : {"c44", "youngs", "poisson"}) {
      r.derived.push_back({std::string(q) + material, q[0] == 'p' ? "" : "GPa", kNaN, kNaN});
    }
  }
  const std::size_t p = request.free.size();
  r.covariance = DenseMatrix(p, p);
  r.correlation = DenseMatrix(p, p);
  r.covariance.values.assign(p * p, kNaN);
  r.correlation.values.assign(p * p, kNaN);
  r.chi2 = r.reducedChi2 = r.pValue = kNaN;
  r.dof = static_cast<int>(request.peaks.size()) - static_cast<int>(p);
  for (const MeasuredPeak& peak : request.peaks) r.residuals.push_back({peak, std::nullopt, std::nullopt});
  return r;
}

}  // namespace

std::optional<std::string> CheckFitRequest(const FitRequest& request) {
  if (request.free.empty()) return "no free parameter";
  for (std::size_t j = 0; j < request.free.size(); ++j) {
    for (std::size_t k = 0; k < j; ++k) {
      if (request.free[j] == request.free[k]) {
        return "free parameter " + std::string(ParameterName(request.free[j])) + " named twice";
      }
    }
  }
  if (auto bad = PhysicalRangeViolation(request.values)) return "the starting values are unphysical: " + *bad;
  std::set<std::pair<double, ModeIndex>> seen;
  for (std::size_t i = 0; i < request.peaks.size(); ++i) {
    const MeasuredPeak& p = request.peaks[i];
    const std::string where = PeakText(i, p);
    if (!(p.angleDeg > 0 && p.angleDeg <= 90)) return where + ": the angle is not in (0, 90] degrees";
    if (p.mode < 0) return where + ": no such mode";
    if (!(p.frequencyGHz > 0 && std::isfinite(p.frequencyGHz))) return where + ": the frequency is not > 0";
    if (!(p.uncertaintyGHz > 0 && std::isfinite(p.uncertaintyGHz)))
      return where + ": the uncertainty is not > 0";
    if (!seen.insert({p.angleDeg, p.mode}).second) return where + ": the same angle and mode appear twice";
  }
  if (request.peaks.size() < request.free.size()) {
    return std::to_string(request.peaks.size()) + " peaks cannot fix " + std::to_string(request.free.size()) +
           " free parameters";
  }
  return std::nullopt;
}

FitResult FitPeaks(const SurfaceModeSolver& solver, const FitRequest& request, const FitOptions& options) {
  if (auto bad = CheckFitRequest(request)) throw std::invalid_argument(*bad);
  const std::vector<FitParameter>& free = request.free;
  // The model once at the starting values: a structure or a q*d the mode
  // solver does not take is bad input, not a fit that failed to converge.
  try {
    ChiSquareAt(solver, request.values, request.peaks);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("the starting values: ") + e.what());
  }
  const std::vector<double> scale = Scales(request.values, free);
  const std::vector<SampleValues> starts = options.multipleStarts ? StartingPoints(request.values, free)
                                                                  : std::vector<SampleValues>{request.values};

  // The starts run side by side, each on its own problem (the residual
  // model caches its latest evaluation); every start's result depends only
  // on that start, so the thread count changes nothing but the time.
  std::vector<LeastSquaresResult> ends(starts.size());
  std::mutex progressMutex;
  ParallelFor(starts.size(), options.threads, [&](std::size_t k) {
    PeakResiduals problem(solver, request.values, request.peaks, free);
    LeastSquaresOptions lso;
    lso.xTolerance = kStepTolerance;
    lso.cancel = options.cancel;
    if (options.onProgress) {
      lso.onIteration = [&, k](int iteration) {
        const std::lock_guard lock(progressMutex);
        options.onProgress(static_cast<int>(k), static_cast<int>(starts.size()), iteration);
      };
    }
    ends[k] = SolveLeastSquares(problem, FreeValues(starts[k], free), scale, lso);
    // A minimum beyond the edge of the physical range: the refused steps
    // leave the fit creeping along the edge until it stalls there. That is
    // the constrained minimum, reported with a warning.
    if (ends[k].stalled &&
        PhysicalMargin(problem.valuesAt(ends[k].parameters), request.values, free) < kEdgeMargin) {
      ends[k].converged = true;
      ends[k].stopReason = "stopped at the edge of the physical range";
    }
  });

  std::size_t best = ends.size();
  int converged = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    if (!ends[k].converged) continue;
    ++converged;
    if (best == ends.size() || ends[k].chi2 < ends[best].chi2) best = k;
  }
  const bool cancelled =
      std::any_of(ends.begin(), ends.end(), [](const LeastSquaresResult& e) { return e.cancelled; });
  if (cancelled || best == ends.size()) {
    FitResult r = NotConverged(request, ends.front().stopReason);
    r.cancelled = cancelled;
    r.starts = static_cast<int>(starts.size());
    r.startsConverged = converged;
    r.iterations = ends.front().iterations;
    return r;
  }
  const LeastSquaresResult& end = ends[best];

  FitResult r;
  r.converged = true;
  r.stopReason = end.stopReason;
  r.free = free;
  r.starts = static_cast<int>(starts.size());
  r.startsConverged = converged;
  r.iterations = end.iterations;

  // The model once more at the solution, for the peaks whose mode is missing.
  const PeakResiduals problem(solver, request.values, request.peaks, free);
  const PeakEvaluation at = problem.evaluate(end.parameters, false);
  r.values = at.values;
  MeasuredPeaks missing;
  std::vector<LeakyPeak> leaky;
  std::vector<std::size_t> used;
  r.chi2 = 0;
  for (std::size_t i = 0; i < request.peaks.size(); ++i) {
    if (at.missing[i]) {
      missing.push_back(request.peaks[i]);
      r.residuals.push_back({request.peaks[i], std::nullopt, std::nullopt});
      continue;
    }
    used.push_back(i);
    if (at.leaky[i]) {
      const TFloat q = BackscatteringWaveNumber(request.peaks[i].angleDeg, at.values.lambdaNm);
      leaky.push_back({request.peaks[i], static_cast<double>(IntrinsicWidthGHz(at.leakyVelocity[i], q))});
    }
    r.chi2 += at.normalized[i] * at.normalized[i];
    r.residuals.push_back({request.peaks[i], at.modelGHz[i], at.normalized[i]});
  }
  const std::size_t p = free.size();
  r.dof = static_cast<int>(used.size()) - static_cast<int>(p);
  r.reducedChi2 = r.dof > 0 ? r.chi2 / r.dof : kNaN;
  r.pValue = r.dof > 0 ? gsl_cdf_chisq_Q(r.chi2, r.dof) : kNaN;

  DenseMatrix jacobian(used.size(), p);
  for (std::size_t u = 0; u < used.size(); ++u) {
    for (std::size_t j = 0; j < p; ++j) jacobian(u, j) = end.jacobian(used[u], j);
  }
  const CovarianceAnalysis cov = AnalyseCovariance(jacobian);
  r.covariance = cov.covariance;
  r.correlation = cov.correlation;
  const double scaling = std::sqrt(r.reducedChi2);
  for (std::size_t j = 0; j < p; ++j) {
    r.parameters.push_back({free[j], end.parameters[j], cov.uncertainty[j], cov.uncertainty[j] * scaling});
  }
  r.derived = DeriveElasticQuantities(r.values, free, cov.covariance);

  for (FitWarning& w : CorrelationWarnings(free, cov)) r.warnings.push_back(std::move(w));
  for (FitWarning& w : DeterminationWarnings(free, cov, end.parameters)) r.warnings.push_back(std::move(w));
  if (!missing.empty()) r.warnings.push_back(NoModeWarning(missing));
  if (!leaky.empty()) r.warnings.push_back(LeakyWarning(leaky));
  if (PhysicalMargin(r.values, request.values, free) < kEdgeMargin)
    r.warnings.push_back(EdgeWarning(r.values, free));

  int disagreeing = 0;
  double largest = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    if (k == best || !ends[k].converged) continue;
    if (ends[k].chi2 > end.chi2 + std::max(kComparableChi2, 0.01 * end.chi2)) continue;
    double difference = 0;
    for (std::size_t j = 0; j < p; ++j) {
      difference = std::max(difference, std::fabs(ends[k].parameters[j] - end.parameters[j]) / scale[j]);
    }
    if (difference > kSameMinimum) {
      ++disagreeing;
      largest = std::max(largest, difference);
    }
  }
  if (disagreeing > 0) r.warnings.push_back(StartsDisagreeWarning(disagreeing, largest));
  return r;
}

double ChiSquareAt(const SurfaceModeSolver& solver, const SampleValues& values, const MeasuredPeaks& peaks,
                   SolveHistory* history) {
  const PeakResiduals problem(solver, values, peaks, {});
  const PeakEvaluation e = problem.evaluate({}, false, history);
  double chi2 = 0;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    if (!e.missing[i]) chi2 += e.normalized[i] * e.normalized[i];
  }
  return chi2;
}

}  // namespace bls
