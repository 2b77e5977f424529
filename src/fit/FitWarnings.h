// The warnings of a fit, each with a fixed code that scripts can test and a
// sentence for people.
#pragma once

#include <string>
#include <vector>

#include "fit/Covariance.h"
#include "fit/FitParameters.h"
#include "physics/Measurement.h"

namespace bls {

struct FitWarning {
  std::string code;
  std::string text;
};

// A correlation beyond this in size is reported ("correlation").
inline constexpr double kCorrelationLimit = 0.95;
// The least determined combination of the parameters (each in units of its
// own uncertainty scale) fixed this many times worse than the best one:
// for two parameters a correlation of 0.9998. The data then fix only the
// combination, not the parameters ("undetermined").
inline constexpr double kConditionLimit = 100;
// A standard uncertainty above the value's own size: the data do not
// determine that parameter ("undetermined").
inline constexpr double kRelativeUncertaintyLimit = 1;
// A margin to the edge of the physical range below this (see
// PhysicalMargin) means the fit ran into the edge ("unphysical").
inline constexpr double kEdgeMargin = 1e-3;

// "correlation": one warning per pair beyond the limit.
std::vector<FitWarning> CorrelationWarnings(const std::vector<FitParameter>& free,
                                            const CovarianceAnalysis& a);

// "undetermined": a singular or near-singular covariance, or a parameter
// whose uncertainty exceeds its value.
std::vector<FitWarning> DeterminationWarnings(const std::vector<FitParameter>& free,
                                              const CovarianceAnalysis& a, const std::vector<double>& values);

// "no-mode": the peaks whose mode does not exist at the solution.
FitWarning NoModeWarning(const MeasuredPeaks& missing);

// A peak fitted on the leaky part of its mode, with the mode's intrinsic
// line width there (full width at half maximum, GHz).
struct LeakyPeak {
  MeasuredPeak peak;
  double widthGHz = 0;
};

// "leaky": the peaks fitted on a leaky part (below the mode's cut-off): the
// model's peak is the real part of the complex frequency, the line is
// broadened by the radiation into the substrate.
FitWarning LeakyWarning(const std::vector<LeakyPeak>& leaky);

// "unphysical".
FitWarning EdgeWarning(const SampleValues& values, const std::vector<FitParameter>& free);

// "starts-disagree": `others` converged minima with a chi2 comparable to the
// best one but other values.
FitWarning StartsDisagreeWarning(int others, double largestRelativeDifference);

}  // namespace bls
