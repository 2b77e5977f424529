#include "fit/LeastSquares.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <cmath>
#include <exception>
#include <memory>
#include <mutex>

namespace bls {

namespace {

// A trial step outside the problem's domain gets residuals this large: far
// above any chi2 the solver has seen, so the step is refused and the trust
// region shrinks, and still finite, so GSL's arithmetic stays defined.
constexpr double kRefusedResidual = 1e30;

// GSL's default error handler aborts the process; every call here checks
// its status instead.
void SilenceGslOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsl_set_error_handler_off(); });
}

struct Context {
  LeastSquaresProblem* problem;
  std::span<const double> scale;
  std::vector<double> p;
  DenseMatrix jacobian;
  // An exception must not unwind through GSL's C frames: the callbacks keep
  // its message and return an error status instead.
  std::string failure;
};

void ToPhysical(const gsl_vector* x, Context& c) {
  for (std::size_t j = 0; j < c.p.size(); ++j) c.p[j] = gsl_vector_get(x, j) * c.scale[j];
}

int EvaluateResiduals(const gsl_vector* x, void* data, gsl_vector* f) {
  Context& c = *static_cast<Context*>(data);
  ToPhysical(x, c);
  std::span<double> r(f->data, f->size);
  bool inside = false;
  try {
    // A residual vector with a stride cannot occur: GSL allocates its own.
    inside = f->stride == 1 && c.problem->residuals(c.p, r);
  } catch (const std::exception& e) {
    c.failure = e.what();
    return GSL_EFAILED;
  }
  if (!inside) {
    gsl_vector_set_all(f, kRefusedResidual);
    return GSL_SUCCESS;
  }
  for (double value : r) {
    if (!std::isfinite(value)) {
      gsl_vector_set_all(f, kRefusedResidual);
      break;
    }
  }
  return GSL_SUCCESS;
}

int EvaluateJacobian(const gsl_vector* x, void* data, gsl_matrix* J) {
  Context& c = *static_cast<Context*>(data);
  ToPhysical(x, c);
  try {
    c.problem->jacobian(c.p, c.jacobian);
  } catch (const std::exception& e) {
    c.failure = e.what();
    return GSL_EFAILED;
  }
  // dr/dx_j = dr/dp_j * scale_j.
  for (std::size_t i = 0; i < c.jacobian.rows; ++i) {
    for (std::size_t j = 0; j < c.jacobian.cols; ++j) gsl_matrix_set(J, i, j, c.jacobian(i, j) * c.scale[j]);
  }
  return GSL_SUCCESS;
}

struct WorkspaceDeleter {
  void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct VectorDeleter {
  void operator()(gsl_vector* v) const { gsl_vector_free(v); }
};

}  // namespace

LeastSquaresResult SolveLeastSquares(LeastSquaresProblem& problem, std::span<const double> start,
                                     std::span<const double> scale, const LeastSquaresOptions& options) {
  SilenceGslOnce();
  const std::size_t n = problem.residualCount();
  const std::size_t p = problem.parameterCount();
  LeastSquaresResult result;
  result.parameters.assign(start.begin(), start.end());

  if (n < p || p == 0) {
    result.stopReason = p == 0 ? "nothing to fit" : "fewer residuals than parameters";
    return result;
  }
  Context context{&problem, scale, std::vector<double>(p), DenseMatrix(n, p), {}};
  try {
    std::vector<double> r(n);
    if (!problem.residuals(start, r)) {
      result.stopReason = "the start lies outside the physical range";
      return result;
    }
  } catch (const std::exception& e) {
    result.stopReason = e.what();
    return result;
  }

  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = EvaluateResiduals;
  fdf.df = EvaluateJacobian;
  fdf.fvv = nullptr;  // with geodesic acceleration: GSL's finite differences
  fdf.n = n;
  fdf.p = p;
  fdf.params = &context;

  gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
  parameters.trs =
      options.geodesicAcceleration ? gsl_multifit_nlinear_trs_lmaccel : gsl_multifit_nlinear_trs_lm;
  std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> w(
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, p));
  std::unique_ptr<gsl_vector, VectorDeleter> x0(gsl_vector_alloc(p));
  for (std::size_t j = 0; j < p; ++j) gsl_vector_set(x0.get(), j, start[j] / scale[j]);

  if (gsl_multifit_nlinear_init(x0.get(), &fdf, w.get()) != GSL_SUCCESS) {
    result.stopReason = context.failure.empty() ? "the solver could not start" : context.failure;
    return result;
  }

  for (int iteration = 1; iteration <= options.maxIterations; ++iteration) {
    if (options.cancel != nullptr && options.cancel->load()) {
      result.cancelled = true;
      result.stopReason = "cancelled";
      break;
    }
    const int status = gsl_multifit_nlinear_iterate(w.get());
    result.iterations = iteration;
    if (options.onIteration) options.onIteration(iteration);
    int info = 0;
    if (status == GSL_ENOPROG) {
      // Fifteen refused steps in a row: at a minimum the tests below pass
      // with a looser gradient tolerance; anywhere else the fit is stuck.
      result.converged =
          gsl_multifit_nlinear_test(options.xTolerance, 1e-8, 0.0, &info, w.get()) == GSL_SUCCESS;
      result.stalled = !result.converged;
      result.stopReason = result.converged ? "no further progress at a minimum" : "no further progress";
      break;
    }
    if (status != GSL_SUCCESS) {
      result.stopReason = context.failure.empty() ? gsl_strerror(status) : context.failure;
      break;
    }
    if (gsl_multifit_nlinear_test(options.xTolerance, options.gTolerance, 0.0, &info, w.get()) ==
        GSL_SUCCESS) {
      result.converged = true;
      result.stopReason = info == 1 ? "step below tolerance" : "gradient below tolerance";
      break;
    }
    if (iteration == options.maxIterations) {
      result.stalled = true;
      result.stopReason = "iteration limit reached";
    }
  }

  const gsl_vector* x = gsl_multifit_nlinear_position(w.get());
  const gsl_vector* f = gsl_multifit_nlinear_residual(w.get());
  const gsl_matrix* J = gsl_multifit_nlinear_jac(w.get());
  result.residuals.resize(n);
  result.chi2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    result.residuals[i] = gsl_vector_get(f, i);
    result.chi2 += result.residuals[i] * result.residuals[i];
  }
  result.jacobian = DenseMatrix(n, p);
  for (std::size_t j = 0; j < p; ++j) {
    result.parameters[j] = gsl_vector_get(x, j) * scale[j];
    for (std::size_t i = 0; i < n; ++i) result.jacobian(i, j) = gsl_matrix_get(J, i, j) / scale[j];
  }
  return result;
}

}  // namespace bls
