/*
 * Turns the fitted c11 and c12 of layer and substrate into c44, Young's modulus and Poisson's
 * ratio, each with a first-order uncertainty. The gradient of each formula in c11 and c12 is
 * combined with the covariance entries of whichever of those two constants were free in the fit.
 */
#include "fit/DerivedQuantities.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bls {

namespace {

// value and d/dc11, d/dc12 of one derived quantity.
struct Gradient {
  double value, dc11, dc12;
};

Gradient C44(double c11, double c12) { return {(c11 - c12) / 2, 0.5, -0.5}; }

Gradient Youngs(double c11, double c12) {
  const double s = c11 + c12;
  const double e = (c11 - c12) * (c11 + 2 * c12) / s;
  // Quotient rule reusing e: the numerator's derivatives 2c11+c12 and c11-4c12, each minus e, over
  // s; c11 = 300, c12 = 100 give e = 250 and gradient 1.125, -0.375.
  return {e, (2 * c11 + c12 - e) / s, (c11 - 4 * c12 - e) / s};
}

Gradient Poisson(double c11, double c12) {
  const double s = c11 + c12;
  // At c11 = 300, c12 = 100 this gives 0.25, with gradient -0.000625, 0.001875.
  return {c12 / s, -c12 / (s * s), c11 / (s * s)};
}

}  // namespace

std::vector<DerivedQuantity> DeriveElasticQuantities(const SampleValues& values,
                                                     const std::vector<FitParameter>& free,
                                                     const DenseMatrix& covariance) {
  const std::size_t p = free.size();
  const auto indexOf = [&](FitParameter f) -> int {
    for (std::size_t j = 0; j < p; ++j) {
      if (free[j] == f) return static_cast<int>(j);
    }
    return -1;
  };
  struct MaterialInfo {
    const char* suffix;
    FitParameter c11, c12;
  };
  const MaterialInfo materials[] = {{"_layer", FitParameter::C11Layer, FitParameter::C12Layer},
                                    {"_substrate", FitParameter::C11Substrate, FitParameter::C12Substrate}};
  struct QuantityInfo {
    const char* name;
    const char* unit;
    Gradient (*of)(double, double);
  };
  const QuantityInfo quantities[] = {
      {"c44", "GPa", C44}, {"youngs", "GPa", Youngs}, {"poisson", "", Poisson}};

  std::vector<DerivedQuantity> out;
  for (const MaterialInfo& m : materials) {
    const double c11 = static_cast<double>(ParameterValue(values, m.c11));
    const double c12 = static_cast<double>(ParameterValue(values, m.c12));
    // -1 marks a constant held fixed in the fit; its variance terms are skipped, so it counts as
    // exact.
    const std::array<int, 2> index = {indexOf(m.c11), indexOf(m.c12)};
    for (const QuantityInfo& q : quantities) {
      const Gradient g = q.of(c11, c12);
      const std::array<double, 2> d = {g.dc11, g.dc12};
      double variance = 0;
      for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
          if (index[a] >= 0 && index[b] >= 0) variance += d[a] * d[b] * covariance(index[a], index[b]);
        }
      }
      // Six entries, layer then substrate, named like c44_layer; a variance rounded below zero
      // gives uncertainty 0 rather than NaN.
      out.push_back({std::string(q.name) + m.suffix, q.unit, g.value, std::sqrt(std::max(variance, 0.0))});
    }
  }
  return out;
}

}  // namespace bls
