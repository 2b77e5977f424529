// What the fit reports around its results: missing modes, warnings,
// several starts, bad requests, cancelling, the thread count, the report.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "fit/Fit.h"
#include "fit/FitFixture.h"
#include "fit/FitReport.h"
#include "fit/OneModeSolver.h"

namespace bls::test {
namespace {

// True when some warning carries the given code and its text contains `about`; with the default
// empty `about`, the substring test matches any text, so only the code is checked.
bool Warned(const FitResult& r, const std::string& code, const std::string& about = "") {
  for (const FitWarning& w : r.warnings) {
    if (w.code == code && w.text.find(about) != std::string::npos) return true;
  }
  return false;
}

TEST(FitBehaviour, APeakWhoseModeDoesNotExistIsLeftOutAndChangesNothingElse) {
  // S2 does not exist below q d = 1.36 for these constants; its point sits at
  // vT_S, which no layer constant moves, so it cannot pull the fit either.
  const SampleValues truth = TrueValues();
  const MeasuredPeaks peaks = SyntheticPeaks(truth, DefaultPeaks());
  MeasuredPeaks withS2 = peaks;
  // The insertion at index 5 puts a 77 deg S2 peak there, as the expected warning text shows.
  // Later peaks shift by one, so residual 5 is the new peak and residual 4 is the one before it.
  withS2.insert(withS2.begin() + 5, MeasuredPeak{77, 2, 17.0, 0.3});
  const std::vector<FitParameter> free = {FitParameter::C11Layer, FitParameter::C12Layer};
  SampleValues start = truth;
  start.c11Layer = 240, start.c12Layer = 100;
  const BranchModeSolver solver;
  const FitResult plain = FitPeaks(solver, {start, peaks, free});
  const FitResult r = FitPeaks(solver, {start, withS2, free});
  ASSERT_TRUE(r.converged && plain.converged);
  EXPECT_FALSE(r.residuals[5].modelGHz.has_value());
  EXPECT_FALSE(r.residuals[5].normalized.has_value());
  EXPECT_TRUE(r.residuals[4].modelGHz.has_value());
  // 19 peaks, less the one with no mode, less 2 free parameters, gives 16.
  EXPECT_EQ(r.dof, 16);
  EXPECT_TRUE(Warned(r, "no-mode", "S2 at 77 deg"));
  EXPECT_FALSE(Warned(plain, "no-mode"));
  // The left-out peak adds nothing to chi2, so both fits land on the same sum and the same values.
  EXPECT_NEAR(r.chi2, plain.chi2, 1e-12);
  for (int j = 0; j < 2; ++j)
    EXPECT_NEAR(r.parameters[j].value, plain.parameters[j].value, 1e-7 * plain.parameters[j].value);
  // The report still lists the left-out peak with its mode name, but with a null model frequency.
  const auto json = FitReportJson(r);
  EXPECT_TRUE(json["residuals"][5]["model_ghz"].is_null());
  EXPECT_EQ(json["residuals"][5]["mode"], "S2");
}

TEST(FitBehaviour, StartsThatEndInDifferentMinimaOfEqualChi2AreReported) {
  // v = 3000 + 0.05 (c11_layer - 300)^2 m/s measured at 3500: c11_layer is
  // 200 or 400, both with chi2 = 0. The starts at 310 and 372 go up, 248 down.
  const OneModeSolver solver([](const LayeredHalfSpace& s, TFloat) {
    return 3000 + 0.05L * (s.layer.c11 - 300) * (s.layer.c11 - 300);
  });
  SampleValues start = DefaultValues();
  start.c11Layer = 310;
  start.c12Layer = 100;  // c44 > 0 at both minima
  // Only c11_layer is free, so the fit must choose between the two roots of the quadratic
  // velocity.
  const FitResult r = FitPeaks(solver, {start, PeaksOfVelocity(3500, {40, 60}), {FitParameter::C11Layer}});
  ASSERT_TRUE(r.converged);
  // Either minimum passes: |200 - 300| and |400 - 300| are both 100.
  EXPECT_NEAR(std::fabs(r.parameters[0].value - 300), 100, 1e-6);
  EXPECT_TRUE(Warned(r, "starts-disagree"));

  // From the current values alone there is nothing to compare.
  FitOptions one;
  one.multipleStarts = false;
  // With a single start at 310 the descent goes uphill to 400, and there is no second result to
  // disagree with.
  const FitResult single =
      FitPeaks(solver, {start, PeaksOfVelocity(3500, {40, 60}), {FitParameter::C11Layer}}, one);
  ASSERT_TRUE(single.converged);
  EXPECT_NEAR(single.parameters[0].value, 400, 1e-6);
  EXPECT_FALSE(Warned(single, "starts-disagree"));
}

// The data fix c11_layer alone, and the density can take any value without changing chi2.
TEST(FitBehaviour, AParameterTheDataDoNotSeeIsUndeterminedWithNullUncertainties) {
  // The velocity ignores the layer's density.
  const OneModeSolver solver(
      [](const LayeredHalfSpace& s, TFloat) { return 3000 + 2 * (s.layer.c11 - 440); });
  const FitResult r = FitPeaks(solver, {DefaultValues(),
                                        PeaksOfVelocity(3100, {40, 50, 60}),
                                        {FitParameter::C11Layer, FitParameter::DensityLayer}});
  ASSERT_TRUE(r.converged) << r.stopReason;
  // 3000 + 2 (c11 - 440) = 3100 gives c11 = 490.
  EXPECT_NEAR(r.parameters[0].value, 490, 1e-6);
  EXPECT_TRUE(Warned(r, "undetermined", "density_layer"));
  const auto json = FitReportJson(r);
  // The undetermined parameter has no uncertainty, and its correlation entry with c11_layer (row
  // 0, column 1) is null as well.
  EXPECT_TRUE(json["parameters"]["density_layer"]["uncertainty"].is_null());
  EXPECT_TRUE(json["correlation"][0][1].is_null());
}

TEST(FitBehaviour, AMinimumBeyondThePhysicalRangeEndsAtItsEdgeWithAWarning) {
  // v = 1000 + 0.1 rho m/s measured at 500: the best density would be -5000.
  const OneModeSolver solver([](const LayeredHalfSpace& s, TFloat) { return 1000 + 0.1L * s.layer.density; });
  const FitResult r =
      FitPeaks(solver, {DefaultValues(), PeaksOfVelocity(500, {40, 60}), {FitParameter::DensityLayer}});
  ASSERT_TRUE(r.converged) << r.stopReason;
  // The density is held inside the asserted bounds instead of following the minimum to -5000.
  EXPECT_GT(r.parameters[0].value, 0);
  EXPECT_LT(r.parameters[0].value, 10778 * 1e-3);
  EXPECT_TRUE(Warned(r, "unphysical", "density_layer"));
}

// Each case spoils one field of an otherwise valid request. CheckFitRequest must return a reason
// containing the expected text, and FitPeaks must throw std::invalid_argument for the same
// request.
TEST(FitBehaviour, BadRequestsAreRefusedWithTheirReason) {
  using P = FitParameter;
  struct Case {
    const char* what;
    std::function<void(FitRequest&)> change;
    const char* message;
  };
  // Peak messages count from 1, so peaks[2] is reported as "peak 3". In the duplicate case,
  // peaks[3] becomes a copy of the 40 deg S1 peak and is reported with that angle.
  const Case cases[] = {
      {"no free", [](FitRequest& q) { q.free.clear(); }, "no free parameter"},
      {"twice", [](FitRequest& q) { q.free.push_back(P::C11Layer); }, "named twice"},
      {"angle 0", [](FitRequest& q) { q.peaks[2].angleDeg = 0; }, "peak 3 (0 deg, R): the angle"},
      {"angle 90.5", [](FitRequest& q) { q.peaks[1].angleDeg = 90.5; }, "peak 2 (90.5 deg, S1): the angle"},
      {"frequency", [](FitRequest& q) { q.peaks[0].frequencyGHz = -1; }, "peak 1 (40 deg, R): the frequency"},
      {"nan", [](FitRequest& q) { q.peaks[0].frequencyGHz = std::nan(""); }, "the frequency"},
      {"sigma", [](FitRequest& q) { q.peaks[3].uncertaintyGHz = 0; }, "peak 4 (45 deg, S1): the uncertainty"},
      {"duplicate", [](FitRequest& q) { q.peaks[3] = q.peaks[1]; },
       "peak 4 (40 deg, S1): the same angle and mode"},
      {"too few", [](FitRequest& q) { q.peaks.resize(1); }, "1 peaks cannot fix 2 free parameters"},
      {"c44", [](FitRequest& q) { q.values.c12Layer = 450; }, "the layer's c44"},
      {"bulk", [](FitRequest& q) { q.values.c12Substrate = -300; }, "the substrate's bulk modulus"},
      {"thickness", [](FitRequest& q) { q.values.thicknessNm = 0; }, "thickness"},
  };
  for (const Case& c : cases) {
    FitRequest q{DefaultValues(), DefaultPeaks(), {P::C11Layer, P::C12Layer}};
    c.change(q);
    const std::optional<std::string> why = CheckFitRequest(q);
    ASSERT_TRUE(why.has_value()) << c.what;
    EXPECT_NE(why->find(c.message), std::string::npos) << c.what << ": " << *why;
    EXPECT_THROW(FitPeaks(BranchModeSolver(), q), std::invalid_argument) << c.what;
  }
  // A q*d beyond what the mode solver covers (about 3000 at 20 um) is bad
  // input too, found when the model is first evaluated.
  FitRequest thick{DefaultValues(), DefaultPeaks(), {P::C11Layer}};
  thick.values.thicknessNm = 20000;
  try {
    FitPeaks(BranchModeSolver(), thick);
    // This is reached only if FitPeaks returned normally.
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    // The message must carry the "the starting values: " prefix, which ties the failure to the
    // model evaluation at the start.
    EXPECT_NE(std::string(e.what()).find("the starting values: "), std::string::npos) << e.what();
  }
  // As many peaks as free parameters is a fit (with no degrees of freedom).
  FitRequest exact{DefaultValues(), DefaultPeaks(), {P::C11Layer, P::C12Layer}};
  // Two peaks for two free parameters is exactly at the limit that the "too few" case above falls
  // below.
  exact.peaks.resize(2);
  EXPECT_FALSE(CheckFitRequest(exact).has_value());
}

// With dof = 0, the quantities scaled by chi2 / dof have no value. The unscaled uncertainty is
// still reported.
TEST(FitBehaviour, NoDegreesOfFreedomLeaveTheScaledQuantitiesNull) {
  const SampleValues truth = TrueValues();
  MeasuredPeaks two = SyntheticPeaks(truth, DefaultPeaks());
  two.resize(2);
  const FitResult r =
      FitPeaks(BranchModeSolver(), {DefaultValues(), two, {FitParameter::C11Layer, FitParameter::C12Layer}});
  ASSERT_TRUE(r.converged);
  EXPECT_EQ(r.dof, 0);
  const auto json = FitReportJson(r);
  EXPECT_EQ(json["dof"], 0);
  EXPECT_TRUE(json["reduced_chi2"].is_null());
  EXPECT_TRUE(json["p_value"].is_null());
  EXPECT_TRUE(json["parameters"]["c11_layer"]["uncertainty_scaled"].is_null());
  EXPECT_TRUE(json["parameters"]["c11_layer"]["uncertainty"].is_number());
}

TEST(FitBehaviour, TheThreadCountChangesNoBitAndACancelLeavesNoValues) {
  const FitRequest q{DefaultValues(),
                     DefaultPeaks(),
                     {FitParameter::C11Layer, FitParameter::C12Layer, FitParameter::ThicknessNm}};
  FitOptions one, two;
  one.threads = 1;
  two.threads = 2;
  const BranchModeSolver solver;
  // The dumped reports are compared as text, so every printed digit must be the same whether one
  // or two threads run.
  const std::string a = FitReportJson(FitPeaks(solver, q, one)).dump();
  const std::string b = FitReportJson(FitPeaks(solver, q, two)).dump();
  EXPECT_EQ(a, b);

  std::atomic<bool> cancel{false};
  FitOptions cancelling;
  cancelling.cancel = &cancel;
  // The third argument is the iteration number; raising the flag at iteration 2 stops the fit
  // partway through.
  cancelling.onProgress = [&](int, int, int iteration) {
    if (iteration == 2) cancel = true;
  };
  const FitResult r = FitPeaks(solver, q, cancelling);
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.converged);
  const auto json = FitReportJson(r);
  EXPECT_EQ(json["converged"], false);
  // A cancelled fit reports null for fitted values and chi2, but the measured peak data are still
  // written.
  EXPECT_TRUE(json["parameters"]["thickness_nm"]["value"].is_null());
  EXPECT_TRUE(json["chi2"].is_null());
  EXPECT_TRUE(json["residuals"][0]["model_ghz"].is_null());
  EXPECT_EQ(json["residuals"][0]["measured_ghz"], 9.3);
}

TEST(FitBehaviour, TheReportHasItsFieldsInOrder) {
  const FitResult r =
      FitPeaks(BranchModeSolver(),
               {DefaultValues(), DefaultPeaks(), {FitParameter::C12Layer, FitParameter::C11Layer}});
  ASSERT_TRUE(r.converged);
  const auto json = FitReportJson(r);
  std::vector<std::string> keys;
  // The keys are collected in the order the JSON object iterates them, and that order is compared
  // as a whole.
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"converged", "free", "parameters", "derived", "chi2", "dof",
                                      "reduced_chi2", "p_value", "correlation", "residuals", "warnings"}));
  EXPECT_EQ(json["free"][0], "c12_layer");
  EXPECT_EQ(json["parameters"].begin().key(), "c12_layer");
  for (const char* name : {"c44_layer", "youngs_layer", "poisson_layer", "c44_substrate", "youngs_substrate",
                           "poisson_substrate"}) {
    EXPECT_TRUE(json["derived"][name]["value"].is_number()) << name;
    EXPECT_TRUE(json["derived"][name]["uncertainty"].is_number()) << name;
  }
  ASSERT_EQ(json["residuals"].size(), 18u);
  // Residual 1 is the 40 deg S1 peak, the same one the request-check messages call peak 2.
  EXPECT_EQ(json["residuals"][1]["angle_deg"], 40);
  EXPECT_EQ(json["residuals"][1]["mode"], "S1");
  const auto& p = json["residuals"][1];
  EXPECT_NEAR(
      p["normalized"].get<double>(),
      (p["model_ghz"].get<double>() - p["measured_ghz"].get<double>()) / p["uncertainty_ghz"].get<double>(),
      1e-12);
  // The first warning is a correlation warning, because c11_layer and c12_layer are strongly
  // correlated in this data.
  EXPECT_EQ(json["warnings"][0]["code"], "correlation");
  // For an even dof the chi-square tail is exp(-x/2) sum_{k < dof/2} (x/2)^k / k!.
  ASSERT_EQ(json["dof"], 16);
  const double half = json["chi2"].get<double>() / 2;
  double term = 1, tail = 0;
  // term starts at (x/2)^0 / 0! = 1 and is multiplied by half / (k + 1) after each addition. After
  // k = 0 it is half; after k = 1 it is half^2 / 2.
  for (int k = 0; k < 8; ++k) tail += term, term *= half / (k + 1);
  EXPECT_NEAR(json["p_value"].get<double>(), std::exp(-half) * tail, 1e-12);
  EXPECT_NEAR(json["reduced_chi2"].get<double>(), json["chi2"].get<double>() / 16, 1e-15);
  // The plain-text report must also name the parameters and show the warning codes in brackets.
  const std::string text = FitReportText(r);
  EXPECT_NE(text.find("c12_layer"), std::string::npos);
  EXPECT_NE(text.find("[correlation]"), std::string::npos);
}

}  // namespace
}  // namespace bls::test
