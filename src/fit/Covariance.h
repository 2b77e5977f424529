// The covariance of a least-squares estimate, (J^T W J)^-1, from the Jacobian
// of the normalised residuals (each row already divided by its sigma), with
// the correlation matrix and a measure of how well the data fix the
// parameters.
#pragma once

#include <cstddef>
#include <vector>

#include "fit/LeastSquares.h"

namespace bls {

struct CovarianceAnalysis {
  // True when J^T W J is singular to working precision: some combination of
  // the parameters does not change chi2 at all. Covariance, uncertainties and
  // correlations are then NaN.
  bool singular = false;
  DenseMatrix covariance;  // physical units squared
  DenseMatrix correlation;
  std::vector<double> uncertainty;  // sqrt of the diagonal
  // The singular values of J with each column scaled to unit length, largest
  // over smallest: how much worse the least determined combination of the
  // parameters is fixed than the best determined one (1 when they are
  // independent; infinite for a column of zeros).
  double conditionNumber = 1;
  // The parameters that make up that least determined combination (the
  // entries of its singular vector of weight >= 5 %), in index order.
  std::vector<std::size_t> weakestCombination;
};

// `weightedJacobian`: n x p, d r_i / d p_j with r_i = (model - measured) / sigma_i.
CovarianceAnalysis AnalyseCovariance(const DenseMatrix& weightedJacobian);

}  // namespace bls
