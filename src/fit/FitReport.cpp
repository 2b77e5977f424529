/*
 * Turns a FitResult into the two report forms, JSON and aligned text, built from the same fields
 * in the same order. Values that only a converged fit produces are null in JSON, and printed as
 * '-' in text, when the fit did not converge or the value is not finite. The measured peaks are
 * always printed, so a failed fit still lists its input.
 */
#include "fit/FitReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "numeric/TypyPod.h"

namespace bls {

namespace {

using Json = nlohmann::ordered_json;

// The flag lets a caller hide a finite value. Results of a fit pass its converged flag here, while
// measured peak data pass the default true.
Json Number(double v, bool shown = true) { return shown && std::isfinite(v) ? Json(v) : Json(nullptr); }
Json Number(const std::optional<double>& v, bool shown) { return v ? Number(*v, shown) : Json(nullptr); }

// Non-finite values print as '-', the text counterpart of the JSON null.
std::string Text(double v, int digits = 6) { return std::isfinite(v) ? FormatSignificant(v, digits) : "-"; }

// Only pads and never cuts, so text longer than the width pushes the following columns to the
// right.
std::string Pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

nlohmann::ordered_json FitReportJson(const FitResult& r) {
  const bool ok = r.converged;
  // An ordered_json keeps keys in insertion order, so the order of the assignments below fixes the
  // key order of the output.
  Json out;
  out["converged"] = r.converged;
  out["free"] = Json::array();
  for (FitParameter p : r.free) out["free"].push_back(std::string(ParameterName(p)));
  out["parameters"] = Json::object();
  for (const ParameterEstimate& e : r.parameters) {
    out["parameters"][std::string(ParameterName(e.parameter))] = {
        {"value", Number(e.value, ok)},
        {"uncertainty", Number(e.uncertainty, ok)},
        {"uncertainty_scaled", Number(e.uncertaintyScaled, ok)}};
  }
  out["derived"] = Json::object();
  for (const DerivedQuantity& d : r.derived) {
    out["derived"][d.name] = {{"value", Number(d.value, ok)}, {"uncertainty", Number(d.uncertainty, ok)}};
  }
  out["chi2"] = Number(r.chi2, ok);
  // dof is an integer and always finite, so only convergence decides whether it is shown.
  out["dof"] = ok ? Json(r.dof) : Json(nullptr);
  out["reduced_chi2"] = Number(r.reducedChi2, ok);
  out["p_value"] = Number(r.pValue, ok);
  out["correlation"] = Json::array();
  // Rows and columns follow r.free. An unconverged result still holds a p x p matrix of NaN, which
  // comes out as rows of nulls.
  for (std::size_t i = 0; i < r.correlation.rows; ++i) {
    Json row = Json::array();
    for (std::size_t j = 0; j < r.correlation.cols; ++j) row.push_back(Number(r.correlation(i, j), ok));
    out["correlation"].push_back(row);
  }
  out["residuals"] = Json::array();
  for (const PeakResidual& p : r.residuals) {
    out["residuals"].push_back({{"angle_deg", Number(p.peak.angleDeg)},
                                {"mode", ModeName(p.peak.mode)},
                                {"measured_ghz", Number(p.peak.frequencyGHz)},
                                {"model_ghz", Number(p.modelGHz, ok)},
                                {"uncertainty_ghz", Number(p.peak.uncertaintyGHz)},
                                {"normalized", Number(p.normalized, ok)}});
  }
  out["warnings"] = Json::array();
  for (const FitWarning& w : r.warnings) out["warnings"].push_back({{"code", w.code}, {"text", w.text}});
  return out;
}

std::string FitReportText(const FitResult& r) {
  std::ostringstream s;
  std::string names;
  for (FitParameter p : r.free) names += (names.empty() ? "" : ", ") + std::string(ParameterName(p));
  s << "Fit of " << names << " to " << r.residuals.size() << " peaks: ";
  // A failed fit prints only its reason here, then falls through to the residual table and the
  // warnings.
  if (!r.converged) {
    s << (r.cancelled ? "cancelled" : "did not converge") << " (" << r.stopReason << ")\n";
    s << "No values: the fit has no result.\n";
  } else {
    s << "converged (" << r.stopReason << ", " << r.iterations << " iterations; " << r.startsConverged
      << " of " << r.starts << " starts converged)\n\n";
    s << Pad("parameter", 16) << Pad("value", 14) << Pad("uncertainty", 14) << Pad("scaled", 14) << "unit\n";
    for (const ParameterEstimate& e : r.parameters) {
      s << Pad(std::string(ParameterName(e.parameter)), 16) << Pad(Text(e.value, 8), 14)
        << Pad(Text(e.uncertainty, 3), 14) << Pad(Text(e.uncertaintyScaled, 3), 14)
        << ParameterUnit(e.parameter) << "\n";
    }
    s << "\n" << Pad("derived", 18) << Pad("value", 14) << Pad("uncertainty", 14) << "unit\n";
    for (const DerivedQuantity& d : r.derived) {
      s << Pad(d.name, 18) << Pad(Text(d.value, 6), 14) << Pad(Text(d.uncertainty, 3), 14) << d.unit << "\n";
    }
    s << "\nchi2 = " << Text(r.chi2) << ", degrees of freedom = " << r.dof
      << ", reduced chi2 = " << Text(r.reducedChi2) << ", p-value = " << Text(r.pValue, 4) << "\n";
    s << "uncertainty: the sigmas taken as absolute; scaled: times sqrt(chi2 / dof)\n";
    s << "\ncorrelation\n" << Pad("", 16);
    for (FitParameter p : r.free) s << Pad(std::string(ParameterName(p)), 16);
    s << "\n";
    for (std::size_t i = 0; i < r.correlation.rows; ++i) {
      // The row label reads r.free[i], so the correlation matrix must have exactly as many rows as
      // there are free parameters.
      s << Pad(std::string(ParameterName(r.free[i])), 16);
      for (std::size_t j = 0; j < r.correlation.cols; ++j) s << Pad(Text(r.correlation(i, j), 4), 16);
      s << "\n";
    }
  }
  s << "\n"
    << Pad("angle_deg", 11) << Pad("mode", 6) << Pad("measured_ghz", 14) << Pad("model_ghz", 14)
    << Pad("uncertainty_ghz", 17) << "normalized\n";
  for (const PeakResidual& p : r.residuals) {
    // A residual shows its model value only after convergence and when its mode existed at the
    // solution. normalized is read under the same test, since the fit sets both values or neither.
    const bool shown = r.converged && p.modelGHz.has_value();
    s << Pad(Text(p.peak.angleDeg, 10), 11) << Pad(ModeName(p.peak.mode), 6)
      << Pad(Text(p.peak.frequencyGHz, 10), 14) << Pad(shown ? Text(*p.modelGHz, 8) : "-", 14)
      << Pad(Text(p.peak.uncertaintyGHz, 10), 17) << (shown ? Text(*p.normalized, 4) : "-") << "\n";
  }
  if (!r.warnings.empty()) {
    s << "\nwarnings\n";
    for (const FitWarning& w : r.warnings) s << "[" << w.code << "] " << w.text << "\n";
  }
  return s.str();
}

}  // namespace bls
