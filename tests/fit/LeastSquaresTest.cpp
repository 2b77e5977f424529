// The solver wrapper and the covariance on toy models whose answers are known
// in closed form.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "fit/Covariance.h"
#include "fit/LeastSquares.h"

namespace bls::test {
namespace {

// y = a exp(-k x) at fixed x with sigmas; optionally a domain a > aMin.
class Exponential : public LeastSquaresProblem {
 public:
  // Sample positions, measured values and their uncertainties; every residual and Jacobian entry
  // is divided by sigma, so no sigma may be zero.
  std::vector<double> x, y, sigma;
  // So low that any finite amplitude passes until a test raises it.
  double aMin = -1e300;
  // Counts the points the solver asked for outside the domain; the domain-edge test expects at
  // least one.
  int refusedCalls = 0;
  std::size_t residualCount() const override { return x.size(); }
  std::size_t parameterCount() const override { return 2; }
  bool residuals(std::span<const double> p, std::span<double> r) override {
    // Written as a negated comparison so that a NaN amplitude is refused too, since any comparison
    // with NaN is false; returning false tells the solver the point has no residuals.
    if (!(p[0] > aMin)) {
      ++refusedCalls;
      return false;
    }
    // Weighted residual (model - data) / sigma, so chi2 is the plain sum of their squares.
    for (std::size_t i = 0; i < x.size(); ++i) r[i] = (p[0] * std::exp(-p[1] * x[i]) - y[i]) / sigma[i];
    return true;
  }
  // Analytic derivatives of the residuals above: d/da = exp(-k x) / sigma and d/dk = -a x exp(-k
  // x) / sigma.
  void jacobian(std::span<const double> p, DenseMatrix& J) override {
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double e = std::exp(-p[1] * x[i]);
      J(i, 0) = e / sigma[i];
      J(i, 1) = -p[0] * x[i] * e / sigma[i];
    }
  }
};

// Eight points at x = 0, 0.25, ..., 1.75 with sigma 0.05 up to 0.12 lying exactly on the curve, so
// the best chi2 is zero.
Exponential NoiseFree(double a, double k) {
  Exponential m;
  for (int i = 0; i < 8; ++i) {
    m.x.push_back(0.25 * i);
    m.sigma.push_back(0.05 + 0.01 * i);
    m.y.push_back(a * std::exp(-k * m.x.back()));
  }
  return m;
}

TEST(LeastSquares, NoiseFreeExponentialFromFarStartsWithTheCovarianceOfTheExactJacobian) {
  // Far starts, scales of very different size, with and without geodesic
  // acceleration.
  struct Case {
    double a0, k0, scaleA, scaleK;
    bool accelerate;
  };
  for (const Case& c :
       {Case{500, 0.3, 500, 0.3, false}, Case{9000, 3, 9000, 3, true}, Case{2000, 0.9, 2000, 1e-3, false}}) {
    SCOPED_TRACE(c.a0);
    Exponential m = NoiseFree(2000, 1.3);
    const double start[] = {c.a0, c.k0}, scale[] = {c.scaleA, c.scaleK};
    LeastSquaresOptions options;
    options.geodesicAcceleration = c.accelerate;
    const LeastSquaresResult r = SolveLeastSquares(m, start, scale, options);
    ASSERT_TRUE(r.converged) << r.stopReason;
    EXPECT_NEAR(r.parameters[0], 2000, 2000 * 1e-9);
    EXPECT_NEAR(r.parameters[1], 1.3, 1.3 * 1e-9);
    EXPECT_LT(r.chi2, 1e-12);

    // (J^T J)^-1 of the exact Jacobian at the true values, inverted by hand.
    double jtj[2][2] = {};
    // J^T J built from the same column formulas as jacobian(), evaluated at the true a = 2000 and
    // k = 1.3.
    for (std::size_t i = 0; i < m.x.size(); ++i) {
      const double e = std::exp(-1.3 * m.x[i]);
      const double g[2] = {e / m.sigma[i], -2000 * m.x[i] * e / m.sigma[i]};
      for (int u = 0; u < 2; ++u)
        for (int v = 0; v < 2; ++v) jtj[u][v] += g[u] * g[v];
    }
    const double det = jtj[0][0] * jtj[1][1] - jtj[0][1] * jtj[1][0];
    // 2 x 2 inverse by the adjugate over the determinant.
    const double expected[2][2] = {{jtj[1][1] / det, -jtj[0][1] / det}, {-jtj[1][0] / det, jtj[0][0] / det}};
    // The solver's Jacobian at its solution must reproduce this inverse to a relative 1e-7.
    const CovarianceAnalysis cov = AnalyseCovariance(r.jacobian);
    ASSERT_FALSE(cov.singular);
    for (int u = 0; u < 2; ++u) {
      for (int v = 0; v < 2; ++v) {
        EXPECT_NEAR(cov.covariance(u, v), expected[u][v], std::fabs(expected[u][v]) * 1e-7) << u << v;
      }
    }
    // Correlation C01 / sqrt(C00 C11); the diagonal must come out exactly 1.
    EXPECT_NEAR(cov.correlation(0, 1), expected[0][1] / std::sqrt(expected[0][0] * expected[1][1]), 1e-8);
    EXPECT_DOUBLE_EQ(cov.correlation(0, 0), 1.0);
  }
}

// A straight line y = a + b x with weights: the textbook normal equations
// give the estimate and its covariance.
class Line : public LeastSquaresProblem {
 public:
  std::vector<double> x, y, sigma;
  std::size_t residualCount() const override { return x.size(); }
  std::size_t parameterCount() const override { return 2; }
  bool residuals(std::span<const double> p, std::span<double> r) override {
    for (std::size_t i = 0; i < x.size(); ++i) r[i] = (p[0] + p[1] * x[i] - y[i]) / sigma[i];
    return true;
  }
  void jacobian(std::span<const double>, DenseMatrix& J) override {
    for (std::size_t i = 0; i < x.size(); ++i) {
      J(i, 0) = 1 / sigma[i];
      J(i, 1) = x[i] / sigma[i];
    }
  }
};

TEST(LeastSquares, WeightedLineMatchesTheNormalEquations) {
  Line m;
  m.x = {1, 2, 3, 4, 5, 7};
  m.y = {2.1, 3.9, 6.2, 7.8, 10.3, 13.6};
  m.sigma = {0.1, 0.2, 0.1, 0.3, 0.2, 0.4};
  // Weights w = 1 / sigma^2, e.g. sigma 0.1 gives w = 100.
  double S = 0, Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
  for (std::size_t i = 0; i < m.x.size(); ++i) {
    const double w = 1 / (m.sigma[i] * m.sigma[i]);
    S += w, Sx += w * m.x[i], Sy += w * m.y[i], Sxx += w * m.x[i] * m.x[i], Sxy += w * m.x[i] * m.y[i];
  }
  // D is the determinant of the normal matrix [[S, Sx], [Sx, Sxx]]; a and b follow by Cramer's
  // rule, and its inverse is the covariance checked below.
  const double D = S * Sxx - Sx * Sx;
  const double a = (Sxx * Sy - Sx * Sxy) / D, b = (S * Sxy - Sx * Sy) / D;
  double chi2 = 0;
  for (std::size_t i = 0; i < m.x.size(); ++i) chi2 += std::pow((a + b * m.x[i] - m.y[i]) / m.sigma[i], 2);

  // A start far from the answer; the problem is linear, so only the iteration count depends on it.
  const double start[] = {-50, 40}, scale[] = {1, 1};
  const LeastSquaresResult r = SolveLeastSquares(m, start, scale);
  ASSERT_TRUE(r.converged) << r.stopReason;
  EXPECT_NEAR(r.parameters[0], a, 1e-9);
  EXPECT_NEAR(r.parameters[1], b, 1e-9);
  EXPECT_NEAR(r.chi2, chi2, chi2 * 1e-9);
  const CovarianceAnalysis cov = AnalyseCovariance(r.jacobian);
  EXPECT_NEAR(cov.covariance(0, 0), Sxx / D, Sxx / D * 1e-9);
  EXPECT_NEAR(cov.covariance(1, 1), S / D, S / D * 1e-9);
  EXPECT_NEAR(cov.covariance(0, 1), -Sx / D, Sx / D * 1e-9);
  // With r = |Sx| / sqrt(S Sxx), the correlation-normalized normal matrix [[1, r], [r, 1]] has
  // eigenvalues 1 + r and 1 - r; the expected value is the square root of their ratio.
  EXPECT_NEAR(cov.conditionNumber,
              std::sqrt((1 + std::fabs(Sx) / std::sqrt(S * Sxx)) / (1 - std::fabs(Sx) / std::sqrt(S * Sxx))),
              1e-9);
}

TEST(LeastSquares, StepsOutsideTheDomainAreRefusedAndTheFitStopsAtItsEdge) {
  // The unconstrained best amplitude is 2000; the domain ends at 2100.
  Exponential m = NoiseFree(2000, 1.3);
  // The domain's edge lies above the true amplitude, so the best reachable point is just inside
  // that edge.
  m.aMin = 2100;
  const double start[] = {2500, 1.3}, scale[] = {2500, 1.3};
  const LeastSquaresResult r = SolveLeastSquares(m, start, scale);
  EXPECT_GT(m.refusedCalls, 0);
  EXPECT_GT(r.parameters[0], 2100);
  EXPECT_LT(r.parameters[0], 2100 * (1 + 1e-3));
}

TEST(LeastSquares, AStartOutsideTheDomainOrTooFewResidualsOrACancelIsNotAFit) {
  Exponential outside = NoiseFree(2000, 1.3);
  outside.aMin = 3000;
  const double start[] = {2500, 1}, scale[] = {1, 1};
  // The start amplitude 2500 already lies below aMin 3000.
  EXPECT_FALSE(SolveLeastSquares(outside, start, scale).converged);

  Exponential one = NoiseFree(2000, 1.3);
  // Keeps only the first point: one residual for two parameters.
  one.x.resize(1), one.y.resize(1), one.sigma.resize(1);
  EXPECT_FALSE(SolveLeastSquares(one, start, scale).converged);

  Exponential m = NoiseFree(2000, 1.3);
  // Set before the call, so the solver sees the cancel at once.
  const std::atomic<bool> cancel{true};
  LeastSquaresOptions options;
  options.cancel = &cancel;
  const LeastSquaresResult r = SolveLeastSquares(m, start, scale, options);
  EXPECT_FALSE(r.converged);
  EXPECT_TRUE(r.cancelled);
}

TEST(Covariance, DependentOrEmptyColumnsAreSingularAndNamed) {
  struct Case {
    std::vector<std::vector<double>> rows;
    std::vector<std::size_t> weakest;
  };
  const Case cases[] = {
      // Columns 0 and 2 proportional: their combination is not fixed.
      {{{1, 2, 2}, {2, 0, 4}, {3, 1, 6}, {4, 5, 8}}, {0, 2}},
      // Column 1 all zero: the data do not see parameter 1.
      {{{1, 0, 2}, {2, 0, 1}, {3, 0, 5}, {4, 0, 3}}, {1}},
  };
  for (const Case& c : cases) {
    DenseMatrix J(c.rows.size(), 3);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      for (std::size_t j = 0; j < 3; ++j) J(i, j) = c.rows[i][j];
    const CovarianceAnalysis a = AnalyseCovariance(J);
    EXPECT_TRUE(a.singular);
    EXPECT_EQ(a.weakestCombination, c.weakest);
    // Parameter 0's uncertainty is expected to be NaN even in the second case, where only column 1
    // is empty.
    EXPECT_TRUE(std::isnan(a.uncertainty[0]));
  }
}

}  // namespace
}  // namespace bls::test
