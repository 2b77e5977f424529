// Nonlinear weighted least squares through GSL's trust-region solver
// (Levenberg-Marquardt, geodesic acceleration on request). The problem
// supplies residuals already divided by their standard uncertainties, so the
// solver minimises chi2 = sum r_i^2. The solver works on scaled variables
// x_j = p_j / scale_j so that every variable is of order one and the trust
// region and the step tolerance mean the same for a density in kg/m3 and a
// thickness in nm.
#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace bls {

// Row-major n x p matrix.
struct DenseMatrix {
  std::size_t rows = 0, cols = 0;
  std::vector<double> values;
  DenseMatrix() = default;
  DenseMatrix(std::size_t r, std::size_t c) : rows(r), cols(c), values(r * c, 0.0) {}
  double& operator()(std::size_t i, std::size_t j) { return values[i * cols + j]; }
  double operator()(std::size_t i, std::size_t j) const { return values[i * cols + j]; }
};

class LeastSquaresProblem {
 public:
  virtual ~LeastSquaresProblem() = default;
  virtual std::size_t residualCount() const = 0;
  virtual std::size_t parameterCount() const = 0;
  // The normalised residuals at p (physical units). False when p lies outside
  // the problem's domain: the solver then refuses the step that led there.
  virtual bool residuals(std::span<const double> p, std::span<double> r) = 0;
  // d r_i / d p_j at p, a point where Residuals succeeded.
  virtual void jacobian(std::span<const double> p, DenseMatrix& jacobian) = 0;
};

struct LeastSquaresOptions {
  int maxIterations = 200;
  // Converged when every scaled step |dx_j| <= xTolerance (|x_j| + xTolerance),
  // or when the scaled gradient is below gTolerance (GSL's tests).
  double xTolerance = 1e-10;
  double gTolerance = 1e-12;
  bool geodesicAcceleration = false;
  // Checked between iterations; a set flag stops the solve, not converged.
  const std::atomic<bool>* cancel = nullptr;
  // Called after every iteration with its number, counted from 1.
  std::function<void(int)> onIteration;
};

struct LeastSquaresResult {
  bool converged = false;
  bool cancelled = false;
  // Stopped without meeting the tests but without an error either: no step
  // reduced chi2 any more, or the iteration limit came first. At the edge of
  // the problem's domain that is where a constrained minimum ends.
  bool stalled = false;
  // Why the solver stopped, in a few words ("step below tolerance", ...).
  std::string stopReason;
  int iterations = 0;
  std::vector<double> parameters;  // physical units
  std::vector<double> residuals;   // at `parameters`
  double chi2 = 0;                 // sum of squared residuals
  DenseMatrix jacobian;            // d r / d p at `parameters`, physical units
};

// Solves from `start` (physical units, a point inside the domain) with the
// variables scaled by `scale` (each > 0). A start outside the domain is not
// solved: converged false.
LeastSquaresResult SolveLeastSquares(LeastSquaresProblem& problem, std::span<const double> start,
                                     std::span<const double> scale, const LeastSquaresOptions& options = {});

}  // namespace bls
