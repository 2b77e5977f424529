// The fit against the transfer-matrix reference: noise-free data come back,
// the covariance is the inverse Hessian of chi2 / 2, the minimum is the
// minimum of a brute-force grid, and doubling the sigmas scales what it must.
#include <gtest/gtest.h>

#include <cmath>

#include "fit/Fit.h"
#include "fit/FitFixture.h"
#include "fit/ModeDerivatives.h"
#include "physics/BackscatteringModel.h"

namespace bls::test {
namespace {

SampleValues With(SampleValues s, const std::vector<FitParameter>& free, const std::vector<double>& v) {
  for (std::size_t j = 0; j < free.size(); ++j) SetParameterValue(s, free[j], v[j]);
  return s;
}

std::vector<double> Values(const SampleValues& s, const std::vector<FitParameter>& free) {
  std::vector<double> v;
  for (FitParameter p : free) v.push_back(static_cast<double>(ParameterValue(s, p)));
  return v;
}

TEST(FitAccuracy, NoiseFreeDataComeBackFromAFarStartWithTheInverseHessianAsCovariance) {
  struct Case {
    std::vector<FitParameter> free;
    std::vector<double> start;
  };
  using P = FitParameter;
  const Case cases[] = {
      {{P::C11Layer, P::C12Layer}, {440, 221}},
      {{P::C11Layer, P::C12Layer, P::ThicknessNm, P::C11Substrate}, {300, 150, 70, 420}},
  };
  const SampleValues truth = TrueValues();
  const MeasuredPeaks peaks = SyntheticPeaks(truth, DefaultPeaks());
  const BranchModeSolver solver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free.size());
    const FitResult r = FitPeaks(solver, {With(truth, c.free, c.start), peaks, c.free});
    ASSERT_TRUE(r.converged) << r.stopReason;
    const std::vector<double> expected = Values(truth, c.free);
    for (std::size_t j = 0; j < c.free.size(); ++j) {
      EXPECT_NEAR(r.parameters[j].value, expected[j], 1e-6 * expected[j]) << ParameterName(c.free[j]);
    }
    EXPECT_LT(r.chi2, 1e-10);
    EXPECT_EQ(r.dof, 18 - static_cast<int>(c.free.size()));

    // The Hessian of chi2 / 2 by central differences of the reference's chi2.
    // The four-parameter covariance is ill-conditioned (correlations near
    // 0.99) and amplifies the h^2 error of the differences: steps of 1e-4
    // keep it near 1e-6; the reference's roots are exact to the last bit.
    const std::size_t p = c.free.size();
    std::vector<double> h(p);
    for (std::size_t j = 0; j < p; ++j) h[j] = 1e-4 * expected[j];
    const auto chi2 = [&](std::size_t i, int si, std::size_t j, int sj) {
      std::vector<double> v = expected;
      v[i] += si * h[i];
      v[j] += sj * h[j];
      return ReferenceChi2(With(truth, c.free, v), peaks);
    };
    const double centre = ReferenceChi2(truth, peaks);
    std::vector<std::vector<double>> hessian(p, std::vector<double>(p));
    for (std::size_t i = 0; i < p; ++i) {
      hessian[i][i] = (chi2(i, 1, i, 0) - 2 * centre + chi2(i, -1, i, 0)) / (h[i] * h[i]) / 2;
      for (std::size_t j = 0; j < i; ++j) {
        hessian[i][j] = hessian[j][i] =
            (chi2(i, 1, j, 1) - chi2(i, 1, j, -1) - chi2(i, -1, j, 1) + chi2(i, -1, j, -1)) /
            (4 * h[i] * h[j]) / 2;
      }
    }
    const std::vector<std::vector<double>> covariance = Inverse(hessian);
    for (std::size_t i = 0; i < p; ++i) {
      for (std::size_t j = 0; j < p; ++j) {
        const double scale = std::sqrt(covariance[i][i] * covariance[j][j]);
        EXPECT_NEAR(r.covariance(i, j), covariance[i][j], 1e-4 * scale) << i << "," << j;
        // A correlation warning for this pair exactly when the reference's
        // correlation is beyond 0.95 in size.
        if (j <= i) continue;
        const std::string pair =
            std::string(ParameterName(c.free[i])) + " and " + std::string(ParameterName(c.free[j]));
        bool warned = false;
        for (const FitWarning& w : r.warnings) warned |= w.code == "correlation" && w.text.find(pair) == 0;
        EXPECT_EQ(warned, std::fabs(covariance[i][j] / scale) > 0.95) << pair;
      }
    }
  }
}

TEST(FitAccuracy, TheMinimumIsTheMinimumOfABruteForceGridOfTheReferenceChi2) {
  const std::vector<FitParameter> free = {FitParameter::C11Layer, FitParameter::C12Layer};
  const MeasuredPeaks peaks = DefaultPeaks();
  const FitResult r = FitPeaks(BranchModeSolver(), {DefaultValues(), peaks, free});
  ASSERT_TRUE(r.converged) << r.stopReason;
  const double best[2] = {r.parameters[0].value, r.parameters[1].value};
  const double step[2] = {0.25 * r.parameters[0].uncertainty, 0.25 * r.parameters[1].uncertainty};
  const double atBest = ReferenceChi2(r.values, peaks);
  EXPECT_NEAR(r.chi2, atBest, 1e-9 * atBest);
  for (int i = -3; i <= 3; ++i) {
    for (int j = -3; j <= 3; ++j) {
      if (i == 0 && j == 0) continue;
      const double chi2 =
          ReferenceChi2(With(r.values, free, {best[0] + i * step[0], best[1] + j * step[1]}), peaks);
      EXPECT_GT(chi2, atBest) << i << "," << j;
    }
  }
}

TEST(FitAccuracy, DoublingEverySigmaQuartersChi2AndDoublesTheAbsoluteUncertaintiesOnly) {
  const std::vector<FitParameter> free = {FitParameter::C11Layer, FitParameter::C12Layer,
                                          FitParameter::ThicknessNm};
  MeasuredPeaks doubled = DefaultPeaks();
  for (MeasuredPeak& p : doubled) p.uncertaintyGHz *= 2;
  const BranchModeSolver solver;
  const FitResult a = FitPeaks(solver, {DefaultValues(), DefaultPeaks(), free});
  const FitResult b = FitPeaks(solver, {DefaultValues(), doubled, free});
  ASSERT_TRUE(a.converged && b.converged);
  EXPECT_NEAR(b.chi2, a.chi2 / 4, 1e-7 * a.chi2);
  EXPECT_EQ(b.dof, a.dof);
  for (std::size_t j = 0; j < free.size(); ++j) {
    SCOPED_TRACE(ParameterName(free[j]));
    EXPECT_NEAR(b.parameters[j].value, a.parameters[j].value, 1e-7 * std::fabs(a.parameters[j].value));
    EXPECT_NEAR(b.parameters[j].uncertainty, 2 * a.parameters[j].uncertainty,
                1e-5 * a.parameters[j].uncertainty);
    EXPECT_NEAR(b.parameters[j].uncertaintyScaled, a.parameters[j].uncertaintyScaled,
                1e-5 * a.parameters[j].uncertaintyScaled);
    for (std::size_t k = 0; k < free.size(); ++k) EXPECT_NEAR(b.correlation(j, k), a.correlation(j, k), 1e-6);
  }
  for (std::size_t d = 0; d < a.derived.size(); ++d) {
    EXPECT_NEAR(b.derived[d].uncertainty, 2 * a.derived[d].uncertainty,
                1e-5 * a.derived[d].uncertainty + 1e-12);
  }
}

// dv/dp of a mode by implicit differentiation against central differences of
// the reference's roots, well inside a branch and just above the S1 cut-off
// (q d = 0.5162 at the true values), where v is within 0.2 m/s of vT_S.
TEST(FitAccuracy, ModeDerivativesAgreeWithDifferencesOfTheReferenceRoots) {
  struct Case {
    double angleDeg;
    ModeIndex mode;
  };
  const SampleValues truth = TrueValues();
  const std::vector<FitParameter> all(kAllFitParameters.begin(), kAllFitParameters.end());
  const BranchModeSolver solver;
  for (const Case& c : {Case{60, 0}, Case{60, 1}, Case{21.75, 1}}) {
    SCOPED_TRACE(c.angleDeg + c.mode);
    const auto referenceVelocity = [&](const SampleValues& s) {
      const auto v = reference::ModeVelocities(ReferenceStructure(s), ReferenceQd(s, c.angleDeg), 400);
      return v.at(static_cast<std::size_t>(c.mode));
    };
    const LayeredHalfSpace structure = Structure(truth);
    const auto modes =
        solver.modes(structure, {BackscatteringQd(c.angleDeg, truth.lambdaNm, truth.thicknessNm)});
    const SurfaceMode mode = modes.at(0).at(static_cast<std::size_t>(c.mode));
    EXPECT_NEAR(static_cast<double>(mode.velocity), static_cast<double>(referenceVelocity(truth)),
                static_cast<double>(1e-9L * mode.velocity));
    const std::vector<TFloat> dv = ModeDerivatives(solver, truth, c.angleDeg, mode.alpha, all);
    for (std::size_t j = 0; j < all.size(); ++j) {
      // Near the cut-off v is far from quadratic over a wide step; the
      // reference's roots carry 19 digits, so a small one costs nothing.
      const TFloat h = 1e-7L * ParameterValue(truth, all[j]);
      SampleValues up = truth, down = truth;
      SetParameterValue(up, all[j], ParameterValue(truth, all[j]) + h);
      SetParameterValue(down, all[j], ParameterValue(truth, all[j]) - h);
      const TFloat expected = (referenceVelocity(up) - referenceVelocity(down)) / (2 * h);
      // Scale: the velocity's change for a 1 % change of the parameter.
      const TFloat tolerance = 1e-6L * std::fabs(expected) +
                               1e-9L * mode.velocity / (0.01L * std::fabs(ParameterValue(truth, all[j])));
      EXPECT_NEAR(static_cast<double>(dv[j]), static_cast<double>(expected), static_cast<double>(tolerance))
          << ParameterName(all[j]);
    }
  }
}

}  // namespace
}  // namespace bls::test
