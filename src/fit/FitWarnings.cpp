/*
 * Builds the fit's warnings from a covariance analysis, from lists of missing or leaky peaks, from
 * the final values and from a count of disagreeing starts. Each warning is a fixed code plus one
 * readable sentence. The two covariance checks return zero or more warnings. Every other builder
 * returns exactly one warning, so the caller decides beforehand whether the condition holds. Names
 * come from ParameterName, and numbers go through FormatSignificant, at four significant digits
 * unless a call asks for more.
 */
#include "fit/FitWarnings.h"

#include <cmath>

#include "numeric/TypyPod.h"

namespace bls {

namespace {

std::string Name(FitParameter p) { return std::string(ParameterName(p)); }
std::string Text(double v, int digits = 4) { return FormatSignificant(v, digits); }

}  // namespace

// Each unordered pair i < j is visited once, so one pair gives at most one warning whatever the
// sign: r = -0.97 is reported because |r| > 0.95. A singular analysis yields an empty list here,
// and DeterminationWarnings reports that case instead.
std::vector<FitWarning> CorrelationWarnings(const std::vector<FitParameter>& free,
                                            const CovarianceAnalysis& a) {
  std::vector<FitWarning> out;
  if (a.singular) return out;
  for (std::size_t i = 0; i < free.size(); ++i) {
    for (std::size_t j = i + 1; j < free.size(); ++j) {
      const double r = a.correlation(i, j);
      if (std::fabs(r) > kCorrelationLimit) {
        out.push_back({"correlation", Name(free[i]) + " and " + Name(free[j]) + " are strongly correlated (" +
                                          Text(r) + "): the data fix mainly a combination of the two"});
      }
    }
  }
  return out;
}

std::vector<FitWarning> DeterminationWarnings(const std::vector<FitParameter>& free,
                                              const CovarianceAnalysis& a,
                                              const std::vector<double>& values) {
  std::vector<FitWarning> out;
  std::string names;
  // The weakest combination holds indices into `free`, joined with commas. The list is used only
  // by the two whole-covariance warnings below.
  for (std::size_t j : a.weakestCombination) names += (names.empty() ? "" : ", ") + Name(free[j]);
  // A singular covariance returns at once with this single warning, and neither the condition
  // number nor the per-parameter uncertainties are read.
  if (a.singular) {
    out.push_back(
        {"undetermined", "the data do not determine " + names +
                             ": chi2 does not change along a combination of them (singular covariance)"});
    return out;
  }
  if (a.conditionNumber > kConditionLimit) {
    out.push_back({"undetermined", "the data determine only a combination of " + names +
                                       " (near-singular covariance, condition number " +
                                       Text(a.conditionNumber) + ")"});
  }
  for (std::size_t j = 0; j < free.size(); ++j) {
    // With the limit 1, a value of 0.5 with an uncertainty of 0.6 is reported. A value of exactly
    // 0 is reported for any positive uncertainty. `values` and `a.uncertainty` follow the order of
    // `free`.
    if (a.uncertainty[j] > kRelativeUncertaintyLimit * std::fabs(values[j])) {
      out.push_back({"undetermined", "the data do not determine " + Name(free[j]) + ": its uncertainty " +
                                         Text(a.uncertainty[j]) + " " + std::string(ParameterUnit(free[j])) +
                                         " exceeds its value"});
    }
  }
  return out;
}

FitWarning NoModeWarning(const MeasuredPeaks& missing) {
  std::string list;
  for (const MeasuredPeak& p : missing) {
    // Angles are printed with ten significant digits, against four for most numbers here.
    list += (list.empty() ? "" : ", ") + ModeName(p.mode) + " at " + Text(p.angleDeg, 10) + " deg";
  }
  return {"no-mode", "no such mode at the fitted constants (below its cut-off) for " + list +
                         "; left out of chi2 and the degrees of freedom"};
}

FitWarning LeakyWarning(const std::vector<LeakyPeak>& leaky) {
  std::string list;
  for (const LeakyPeak& p : leaky) {
    list += (list.empty() ? "" : ", ") + ModeName(p.peak.mode) + " at " + Text(p.peak.angleDeg, 10) +
            " deg (intrinsic width " + Text(p.widthGHz, 3) + " GHz)";
  }
  return {"leaky",
          "fitted on the leaky part of the mode, below its cut-off, with the real part of its complex "
          "frequency as the peak: " +
              list + "; a measured line is broader still (instrument, aperture)"};
}

// Lists every free parameter at six significant digits, not only the one at the edge.
FitWarning EdgeWarning(const SampleValues& values, const std::vector<FitParameter>& free) {
  std::string list;
  for (FitParameter p : free) {
    list += (list.empty() ? "" : ", ") + Name(p) + " = " +
            Text(static_cast<double>(ParameterValue(values, p)), 6);
  }
  return {
      "unphysical",
      "the fit ended at the edge of the physical range (a density, the thickness, a c44 or a bulk modulus "
      "near 0): " +
          list};
}

// The plural follows `others`: 1 gives "1 other start" and 3 gives "3 other starts". The
// difference is a fraction printed as a percent, so 0.034 shows as 3.4 %.
FitWarning StartsDisagreeWarning(int others, double largestRelativeDifference) {
  return {"starts-disagree", std::to_string(others) + " other start" + (others == 1 ? "" : "s") +
                                 " ended in a different minimum with a comparable chi2 (values up to " +
                                 Text(100 * largestRelativeDifference, 3) +
                                 " % apart): the best one is shown, but the data may not decide"};
}

}  // namespace bls
