#include "fit/Covariance.h"

#include <gsl/gsl_linalg.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <cmath>
#include <limits>

namespace bls {

namespace {

// Beyond this condition number of the equilibrated J (1e24 for J^T J) the
// inverse has no correct digit in double precision.
constexpr double kSingularCondition = 1e12;

struct Matrix {
  gsl_matrix* m;
  Matrix(std::size_t r, std::size_t c) : m(gsl_matrix_calloc(r, c)) {}
  ~Matrix() { gsl_matrix_free(m); }
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;
};
struct Vector {
  gsl_vector* v;
  explicit Vector(std::size_t n) : v(gsl_vector_calloc(n)) {}
  ~Vector() { gsl_vector_free(v); }
  Vector(const Vector&) = delete;
  Vector& operator=(const Vector&) = delete;
};

}  // namespace

CovarianceAnalysis AnalyseCovariance(const DenseMatrix& J) {
  const std::size_t n = J.rows, p = J.cols;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  CovarianceAnalysis a;
  a.covariance = DenseMatrix(p, p);
  a.correlation = DenseMatrix(p, p);
  a.uncertainty.assign(p, nan);

  // Equilibrate: each column to unit length, so that the condition number
  // measures correlation between the parameters, not their units.
  std::vector<double> norm(p, 0.0);
  for (std::size_t j = 0; j < p; ++j) {
    for (std::size_t i = 0; i < n; ++i) norm[j] += J(i, j) * J(i, j);
    norm[j] = std::sqrt(norm[j]);
  }
  bool zeroColumn = false;
  for (std::size_t j = 0; j < p; ++j) {
    if (!(norm[j] > 0) || !std::isfinite(norm[j])) {
      zeroColumn = true;
      a.weakestCombination.push_back(j);
    }
  }
  if (zeroColumn || n < p) {
    a.singular = true;
    a.conditionNumber = std::numeric_limits<double>::infinity();
    if (!zeroColumn) {
      for (std::size_t j = 0; j < p; ++j) a.weakestCombination.push_back(j);
    }
    a.covariance.values.assign(p * p, nan);
    a.correlation.values.assign(p * p, nan);
    return a;
  }

  Matrix U(n, p), V(p, p);
  Vector S(p), work(p);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < p; ++j) gsl_matrix_set(U.m, i, j, J(i, j) / norm[j]);
  }
  Matrix equilibrated(n, p);
  gsl_matrix_memcpy(equilibrated.m, U.m);
  gsl_linalg_SV_decomp(U.m, V.m, S.v, work.v);  // singular values in descending order
  const double largest = gsl_vector_get(S.v, 0);
  const double smallest = gsl_vector_get(S.v, p - 1);
  a.conditionNumber = smallest > 0 ? largest / smallest : std::numeric_limits<double>::infinity();
  for (std::size_t j = 0; j < p; ++j) {
    const double e = gsl_matrix_get(V.m, j, p - 1);
    if (e * e >= 0.05) a.weakestCombination.push_back(j);
  }
  if (!(a.conditionNumber < kSingularCondition)) {
    a.singular = true;
    a.covariance.values.assign(p * p, nan);
    a.correlation.values.assign(p * p, nan);
    return a;
  }

  // GSL's covariance of the equilibrated problem, then back to the units of
  // the parameters: C = D^-1 C_e D^-1. A relative rank tolerance of 0 keeps
  // every column: rank deficiency was decided above.
  Matrix covariance(p, p);
  gsl_multifit_nlinear_covar(equilibrated.m, 0.0, covariance.m);
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < p; ++j) {
      a.covariance(i, j) = gsl_matrix_get(covariance.m, i, j) / (norm[i] * norm[j]);
    }
  }
  for (std::size_t j = 0; j < p; ++j) a.uncertainty[j] = std::sqrt(a.covariance(j, j));
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < p; ++j) {
      a.correlation(i, j) = i == j ? 1.0 : a.covariance(i, j) / (a.uncertainty[i] * a.uncertainty[j]);
    }
  }
  return a;
}

}  // namespace bls
