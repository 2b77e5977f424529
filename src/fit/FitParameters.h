// The quantities a fit can free, their names and units, and the sample they
// belong to: every input of the model of a BLS measurement on a layer on a
// substrate.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/TypyPod.h"
#include "physics/Material.h"

namespace bls {

enum class FitParameter { C11Layer, C12Layer, C11Substrate, C12Substrate, ThicknessNm, DensityLayer };

inline constexpr std::array<FitParameter, 6> kAllFitParameters = {
    FitParameter::C11Layer,     FitParameter::C12Layer,    FitParameter::C11Substrate,
    FitParameter::C12Substrate, FitParameter::ThicknessNm, FitParameter::DensityLayer};

// "c11_layer", "c12_layer", "c11_substrate", "c12_substrate", "thickness_nm",
// "density_layer": the names of the command line and of the report.
std::string_view ParameterName(FitParameter p);
// "GPa", "nm" or "kg/m3".
std::string_view ParameterUnit(FitParameter p);
// The parameter of an exact name; nothing for any other text.
std::optional<FitParameter> ParseParameterName(std::string_view name);

// Everything the model of a measurement reads. c44 of each material is always
// (c11 - c12) / 2.
struct SampleValues {
  TFloat lambdaNm = 0;          // laser wavelength, nm
  TFloat thicknessNm = 0;       // layer thickness, nm
  TFloat densitySubstrate = 0;  // kg/m3
  TFloat densityLayer = 0;      // kg/m3
  TFloat c11Substrate = 0;      // GPa
  TFloat c12Substrate = 0;      // GPa
  TFloat c11Layer = 0;          // GPa
  TFloat c12Layer = 0;          // GPa
};

TFloat ParameterValue(const SampleValues& s, FitParameter p);
void SetParameterValue(SampleValues& s, FitParameter p, TFloat value);

// The layered half-space of the sample, thickness in metres.
LayeredHalfSpace Structure(const SampleValues& s);

// The physical range: every value finite; wavelength, densities and thickness
// > 0; for each material c44 = (c11 - c12) / 2 > 0 and the bulk modulus
// (c11 + 2 c12) / 3 > 0. Nothing when the sample lies inside it, otherwise a
// sentence naming the first value outside.
std::optional<std::string> PhysicalRangeViolation(const SampleValues& s);

// How far inside the physical range the free parameters sit, as the smallest
// of the dimensionless margins they take part in: density and thickness
// relative to `reference` (the values the fit started from), c44 / c11 and
// the bulk modulus / c11 of each material with a free constant (both lie in
// (0, 1] inside the range). 1 or more when nothing constrains them.
TFloat PhysicalMargin(const SampleValues& s, const SampleValues& reference,
                      const std::vector<FitParameter>& free);

}  // namespace bls
