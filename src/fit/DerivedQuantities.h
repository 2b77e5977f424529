// Quantities derived from the fitted constants of an isotropic material, with
// their standard uncertainties propagated linearly through the full
// covariance of the fit.
#pragma once

#include <string>
#include <vector>

#include "fit/FitParameters.h"
#include "fit/LeastSquares.h"

namespace bls {

struct DerivedQuantity {
  std::string name;  // "c44_layer", "youngs_layer", "poisson_layer", and the same for "_substrate"
  std::string unit;  // "GPa" or "" for Poisson's ratio
  double value = 0;
  double uncertainty = 0;  // 0 when no free parameter enters it
};

// c44 = (c11 - c12) / 2, Young's modulus E = (c11 - c12)(c11 + 2 c12) / (c11 + c12)
// and Poisson's ratio nu = c12 / (c11 + c12), for the layer, then the
// substrate. `covariance` is over `free` (p x p, in their units); a fixed
// constant contributes no uncertainty.
std::vector<DerivedQuantity> DeriveElasticQuantities(const SampleValues& values,
                                                     const std::vector<FitParameter>& free,
                                                     const DenseMatrix& covariance);

}  // namespace bls
