#include <gtest/gtest.h>

#include <cmath>

#include "fit/DerivedQuantities.h"

namespace bls::test {
namespace {

// Young's modulus and Poisson's ratio from the bulk and shear moduli, the
// second textbook route: K = (c11 + 2 c12) / 3, mu = c44,
// E = 9 K mu / (3 K + mu), nu = (3 K - 2 mu) / (2 (3 K + mu)).
double Youngs(double c11, double c12) {
  const double K = (c11 + 2 * c12) / 3, mu = (c11 - c12) / 2;
  return 9 * K * mu / (3 * K + mu);
}
double Poisson(double c11, double c12) {
  const double K = (c11 + 2 * c12) / 3, mu = (c11 - c12) / 2;
  return (3 * K - 2 * mu) / (2 * (3 * K + mu));
}

const DerivedQuantity& Find(const std::vector<DerivedQuantity>& all, const std::string& name) {
  for (const DerivedQuantity& q : all) {
    if (q.name == name) return q;
  }
  throw std::runtime_error("no " + name);
}

TEST(DerivedQuantities, ValuesAndUncertaintiesThroughTheFullCovariance) {
  SampleValues s;
  s.c11Layer = 440, s.c12Layer = 221, s.c11Substrate = 496, s.c12Substrate = 168;
  // c11_layer, c12_layer and c11_substrate free, correlated.
  const std::vector<FitParameter> free = {FitParameter::C11Layer, FitParameter::C12Layer,
                                          FitParameter::C11Substrate};
  DenseMatrix cov(3, 3);
  const double sd[3] = {12, 9, 20};
  const double rho[3][3] = {{1, 0.97, 0.3}, {0.97, 1, -0.2}, {0.3, -0.2, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) cov(i, j) = rho[i][j] * sd[i] * sd[j];
  const std::vector<DerivedQuantity> d = DeriveElasticQuantities(s, free, cov);

  // Linear propagation with gradients by central differences of the second
  // route; the substrate's c12 is fixed and adds nothing.
  const auto propagate = [&](double (*f)(double, double), double c11, double c12, int i11, int i12) {
    const double h = 1e-4;
    const double g11 = (f(c11 + h, c12) - f(c11 - h, c12)) / (2 * h);
    const double g12 = (f(c11, c12 + h) - f(c11, c12 - h)) / (2 * h);
    double var = g11 * g11 * cov(i11, i11);
    if (i12 >= 0) var += g12 * g12 * cov(i12, i12) + 2 * g11 * g12 * cov(i11, i12);
    return std::sqrt(var);
  };
  struct Case {
    const char* name;
    double value, uncertainty;
  };
  const Case cases[] = {
      {"c44_layer", 109.5, std::sqrt(144 + 81 - 2 * 0.97 * 12 * 9) / 2},
      {"youngs_layer", Youngs(440, 221), propagate(Youngs, 440, 221, 0, 1)},
      {"poisson_layer", Poisson(440, 221), propagate(Poisson, 440, 221, 0, 1)},
      {"c44_substrate", 164, 10},
      {"youngs_substrate", Youngs(496, 168), propagate(Youngs, 496, 168, 2, -1)},
      {"poisson_substrate", Poisson(496, 168), propagate(Poisson, 496, 168, 2, -1)},
  };
  ASSERT_EQ(d.size(), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DerivedQuantity& q = Find(d, c.name);
    EXPECT_NEAR(q.value, c.value, std::fabs(c.value) * 1e-13);
    EXPECT_NEAR(q.uncertainty, c.uncertainty, c.uncertainty * 1e-6);
  }
}

}  // namespace
}  // namespace bls::test
