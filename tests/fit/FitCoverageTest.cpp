// The uncertainties mean what they say: over many data sets drawn with
// Gaussian noise of the stated sigmas around the reference's exact
// frequencies, each parameter lands within +- its uncertainty of the truth in
// 68.3 % of the fits (within three binomial standard errors), and chi2
// averages the degrees of freedom.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fit/Fit.h"
#include "fit/FitFixture.h"

namespace bls::test {
namespace {

TEST(FitCoverage, AboutTwoThirdsOfNoisyFitsLieWithinOneUncertaintyOfTheTruth) {
  constexpr int kDraws = 400;
  const std::vector<FitParameter> free = {FitParameter::C11Layer, FitParameter::C12Layer};
  const SampleValues truth = TrueValues();
  const MeasuredPeaks exact = SyntheticPeaks(truth, DefaultPeaks());
  const BranchModeSolver solver;
  FitOptions options;
  options.multipleStarts = false;
  options.threads = 1;

  std::mt19937_64 random(20261215);
  std::normal_distribution<double> gauss(0.0, 1.0);
  std::vector<int> inside(free.size(), 0);
  double chi2Sum = 0;
  int dof = 0;
  for (int draw = 0; draw < kDraws; ++draw) {
    MeasuredPeaks noisy = exact;
    for (MeasuredPeak& p : noisy) p.frequencyGHz += p.uncertaintyGHz * gauss(random);
    const FitResult r = FitPeaks(solver, {truth, noisy, free}, options);
    ASSERT_TRUE(r.converged) << "draw " << draw << ": " << r.stopReason << " after " << r.iterations;
    for (std::size_t j = 0; j < free.size(); ++j) {
      const double error = r.parameters[j].value - static_cast<double>(ParameterValue(truth, free[j]));
      if (std::fabs(error) <= r.parameters[j].uncertainty) ++inside[j];
    }
    chi2Sum += r.chi2;
    dof = r.dof;
  }
  const double p = 0.6827;
  const double standardError = std::sqrt(p * (1 - p) / kDraws);
  for (std::size_t j = 0; j < free.size(); ++j) {
    EXPECT_NEAR(static_cast<double>(inside[j]) / kDraws, p, 3 * standardError) << ParameterName(free[j]);
  }
  // The mean of chi2 over the draws: dof, with a standard error of sqrt(2 dof / draws).
  EXPECT_NEAR(chi2Sum / kDraws, dof, 3 * std::sqrt(2.0 * dof / kDraws));
}

}  // namespace
}  // namespace bls::test
