// A measured peak on the leaky part of a mode, below its cut-off: the fit
// takes the real part of the complex frequency as its position and flags it.
// The leaky velocity expected comes from det_g at 256 bits on the radiating
// sheet (tests/physics), the true modes from the transfer-matrix reference.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "FitFixture.h"
#include "fit/Fit.h"
#include "fit/FitReport.h"
#include "fit/ModeDerivatives.h"
#include "fit/SurfaceModeSolver.h"
#include "physics/BackscatteringModel.h"
#include "physics/HighPrecisionDetG.h"

namespace bls::test {
namespace {

using Complex = std::complex<long double>;

// S1 of the window's starting values starts at q d 0.846 (angle 37.4 deg);
// at 30 deg (q d 0.697) it is leaky.
constexpr double kLeakyAngle = 30;

// The zero of det_g / (4 gamma_TL gamma_LL) with the outgoing substrate wave
// near `start`, by Newton's method at 256 bits.
Complex LeakyVelocity(const SampleValues& s, double angleDeg, Complex start) {
  const HighPrecisionDetG reference(IsotropicMaterial(s.densitySubstrate, s.c11Substrate, s.c12Substrate),
                                    IsotropicMaterial(s.densityLayer, s.c11Layer, s.c12Layer),
                                    s.thicknessNm * 1e-9L);
  const long double pi = std::numbers::pi_v<long double>;
  const long double q = 4 * pi * std::sin(angleDeg * pi / 180) / (s.lambdaNm * 1e-9L);
  Complex v = start;
  for (int i = 0; i < 60; ++i) {
    const Complex step = reference.newtonStep(v, q, TransverseWave::Outgoing);
    v *= 1.0L + step;
    if (std::abs(step) < 1e-17L) break;
  }
  EXPECT_LT(std::abs(reference.newtonStep(v, q, TransverseWave::Outgoing)), 1e-15L);
  return v;
}

double FrequencyGHz(const SampleValues& s, double angleDeg, long double v) {
  const long double pi = std::numbers::pi_v<long double>;
  return static_cast<double>(2 * v * std::sin(angleDeg * pi / 180) / s.lambdaNm);
}

TEST(LeakyPeakFit, APeakOnTheLeakyPartIsFittedAtTheRealPartAndFlagged) {
  const SampleValues truth = DefaultValues();
  // A start well inside the leaky region, from the substrate's transverse
  // velocity (6427 m/s) and "tens of m/s" of radiation.
  const Complex leaky = LeakyVelocity(truth, kLeakyAngle, {6750, -60});
  ASSERT_LT(leaky.imag(), -1);       // it radiates
  ASSERT_GT(leaky.real(), 6427.3L);  // above the substrate's transverse velocity

  MeasuredPeaks table;
  for (double angle : {30.0, 40.0, 50.0, 60.0, 77.0}) table.push_back({angle, 0, 0, 0.1});
  for (double angle : {40.0, 50.0, 60.0, 77.0}) table.push_back({angle, 1, 0, 0.1});
  MeasuredPeaks peaks = SyntheticPeaks(truth, table);
  peaks.push_back({kLeakyAngle, 1, FrequencyGHz(truth, kLeakyAngle, leaky.real()), 0.1});

  FitRequest request;
  request.values = truth;
  request.values.c11Layer = 400;
  request.values.c12Layer = 240;
  request.peaks = peaks;
  request.free = {FitParameter::C11Layer, FitParameter::C12Layer};
  const BranchModeSolver solver;
  const FitResult r = FitPeaks(solver, request);
  ASSERT_TRUE(r.converged) << r.stopReason;

  // Back to the true constants: the leaky point pulls the same way as the
  // true ones, at the real part of its velocity.
  EXPECT_NEAR(r.parameters[0].value, 440, 440 * 1e-6);
  EXPECT_NEAR(r.parameters[1].value, 221, 221 * 1e-6);
  EXPECT_LT(r.chi2, 1e-6);
  EXPECT_EQ(r.dof, static_cast<int>(peaks.size()) - 2);
  const PeakResidual& last = r.residuals.back();
  ASSERT_TRUE(last.modelGHz.has_value());
  EXPECT_NEAR(*last.modelGHz, peaks.back().frequencyGHz, 1e-6);

  // Flagged once, naming the peak, in both reports.
  int flagged = 0;
  for (const FitWarning& w : r.warnings) {
    if (w.code != "leaky") continue;
    ++flagged;
    EXPECT_NE(w.text.find("S1 at 30 deg"), std::string::npos) << w.text;
  }
  EXPECT_EQ(flagged, 1);
  EXPECT_NE(FitReportJson(r).dump().find("\"code\":\"leaky\""), std::string::npos);
  EXPECT_NE(FitReportText(r).find("[leaky]"), std::string::npos);
}

TEST(LeakyPeakFit, TheSlopeOfTheLeakyPeakFollowsTheReference) {
  // d Re(v) / d c11_layer on the leaky part, by the fit's implicit
  // differentiation against a central difference of the 256-bit roots.
  const SampleValues truth = DefaultValues();
  const Complex leaky = LeakyVelocity(truth, kLeakyAngle, {6750, -60});
  const long double h = 0.01L;
  SampleValues up = truth, down = truth;
  up.c11Layer += h;
  down.c11Layer -= h;
  const long double expected =
      (LeakyVelocity(up, kLeakyAngle, leaky).real() - LeakyVelocity(down, kLeakyAngle, leaky).real()) /
      (2 * h);

  const BranchModeSolver solver;
  const std::vector<std::optional<PathPoint>> at = solver.pastCutOff(
      Structure(truth), 1, {BackscatteringQd(kLeakyAngle, truth.lambdaNm, truth.thicknessNm)});
  ASSERT_TRUE(at[0].has_value());
  ASSERT_EQ(at[0]->kind, BranchKind::Leaky);
  EXPECT_NEAR(static_cast<double>(at[0]->velocity.real()), static_cast<double>(leaky.real()), 1e-6);
  const std::vector<TFloat> slope =
      LeakyModeDerivatives(solver, truth, kLeakyAngle, at[0]->alpha, {FitParameter::C11Layer});
  EXPECT_NEAR(static_cast<double>(slope[0]), static_cast<double>(expected),
              static_cast<double>(1e-5L * std::fabs(expected) + 1e-6L));
}

}  // namespace
}  // namespace bls::test
