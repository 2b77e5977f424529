// The report of a fit: one JSON object (the command line's output, and what
// exports reuse) and a plain-text version of the same content for people
// (the fit dialog's Copy).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "fit/Fit.h"

namespace bls {

// Fields: converged, free, parameters.<name>.{value, uncertainty,
// uncertainty_scaled} (GPa, nm, kg/m3), derived.<name>.{value, uncertainty},
// chi2, dof, reduced_chi2, p_value, correlation (rows and columns in the
// order of free), residuals (objects with angle_deg, mode, measured_ghz,
// model_ghz, uncertainty_ghz, normalized, in the order of the peaks),
// warnings (objects with code and text). Keys keep this order. A number that
// is not finite, and every result of a fit that did not converge, is null.
nlohmann::ordered_json FitReportJson(const FitResult& result);

// The same as aligned plain text, LF line ends.
std::string FitReportText(const FitResult& result);

}  // namespace bls
