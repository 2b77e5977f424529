/*
 * Maps each fit parameter to its name, unit and field of SampleValues, builds the layered
 * half-space the mode solver reads, and judges where a sample sits relative to the physical range.
 * PhysicalRangeViolation is the hard gate that a request and every start must pass. PhysicalMargin
 * measures, for the free parameters only, how close a point has come to that range's edge, and the
 * fit compares the result against its edge threshold.
 */
#include "fit/FitParameters.h"

#include <algorithm>
#include <cmath>

#include "numeric/TypyPod.h"

namespace bls {

namespace {

struct ParameterInfo {
  FitParameter parameter;
  std::string_view name;
  std::string_view unit;
};

// Info indexes this table by the enum's value, so the rows must stay in the enum's declaration
// order. ParseParameterName scans the same rows for an exact, case-sensitive match.
constexpr ParameterInfo kInfo[] = {
    {FitParameter::C11Layer, "c11_layer", "GPa"},
    {FitParameter::C12Layer, "c12_layer", "GPa"},
    {FitParameter::C11Substrate, "c11_substrate", "GPa"},
    {FitParameter::C12Substrate, "c12_substrate", "GPa"},
    {FitParameter::ThicknessNm, "thickness_nm", "nm"},
    {FitParameter::DensityLayer, "density_layer", "kg/m3"},
};

const ParameterInfo& Info(FitParameter p) { return kInfo[static_cast<int>(p)]; }

std::string Text(TFloat v) { return FormatSignificant(static_cast<double>(v), 10); }

bool IsFree(const std::vector<FitParameter>& free, FitParameter p) {
  return std::find(free.begin(), free.end(), p) != free.end();
}

}  // namespace

std::string_view ParameterName(FitParameter p) { return Info(p).name; }
std::string_view ParameterUnit(FitParameter p) { return Info(p).unit; }

std::optional<FitParameter> ParseParameterName(std::string_view name) {
  for (const ParameterInfo& info : kInfo) {
    if (info.name == name) return info.parameter;
  }
  return std::nullopt;
}

TFloat ParameterValue(const SampleValues& s, FitParameter p) {
  switch (p) {
    case FitParameter::C11Layer:
      return s.c11Layer;
    case FitParameter::C12Layer:
      return s.c12Layer;
    case FitParameter::C11Substrate:
      return s.c11Substrate;
    case FitParameter::C12Substrate:
      return s.c12Substrate;
    case FitParameter::ThicknessNm:
      return s.thicknessNm;
    case FitParameter::DensityLayer:
      return s.densityLayer;
  }
  return 0;
}

void SetParameterValue(SampleValues& s, FitParameter p, TFloat value) {
  switch (p) {
    case FitParameter::C11Layer:
      s.c11Layer = value;
      break;
    case FitParameter::C12Layer:
      s.c12Layer = value;
      break;
    case FitParameter::C11Substrate:
      s.c11Substrate = value;
      break;
    case FitParameter::C12Substrate:
      s.c12Substrate = value;
      break;
    case FitParameter::ThicknessNm:
      s.thicknessNm = value;
      break;
    case FitParameter::DensityLayer:
      s.densityLayer = value;
      break;
  }
}

// The substrate comes first and the layer second. Thickness is converted from nanometres to
// metres, while densities and elastic constants pass through unchanged.
LayeredHalfSpace Structure(const SampleValues& s) {
  return LayeredHalfSpace{IsotropicMaterial(s.densitySubstrate, s.c11Substrate, s.c12Substrate),
                          IsotropicMaterial(s.densityLayer, s.c11Layer, s.c12Layer), s.thicknessNm * kMetresPerNm};
}

std::optional<std::string> PhysicalRangeViolation(const SampleValues& s) {
  const struct {
    const char* what;
    TFloat value;
  } positive[] = {{"the laser wavelength (nm)", s.lambdaNm},
                  {"the layer thickness (nm)", s.thicknessNm},
                  {"the substrate density (kg/m3)", s.densitySubstrate},
                  {"the layer density (kg/m3)", s.densityLayer}};
  for (const auto& p : positive) {
    // The negated test also refuses NaN, which a plain value <= 0 check would let through.
    if (!(std::isfinite(p.value) && p.value > 0))
      return std::string(p.what) + " is " + Text(p.value) + ", not > 0";
  }
  const struct {
    const char* material;
    TFloat c11, c12;
  } materials[] = {{"substrate", s.c11Substrate, s.c12Substrate}, {"layer", s.c11Layer, s.c12Layer}};
  for (const auto& m : materials) {
    const std::string name = m.material;
    if (!std::isfinite(m.c11) || !std::isfinite(m.c12)) {
      return "the " + name + "'s c11 " + Text(m.c11) + " or c12 " + Text(m.c12) + " GPa is not a number";
    }
    // Example: c11 = 100 and c12 = 60 give c44 = 20 and a bulk modulus of 73.3, so both tests
    // pass. With c12 = 120, c44 = -10 and the material is refused here, before the bulk test runs.
    const TFloat c44 = (m.c11 - m.c12) * 0.5L;
    if (!(c44 > 0)) return "the " + name + "'s c44 = (c11 - c12)/2 is " + Text(c44) + " GPa, not > 0";
    const TFloat bulk = (m.c11 + 2 * m.c12) / 3;
    if (!(bulk > 0))
      return "the " + name + "'s bulk modulus (c11 + 2 c12)/3 is " + Text(bulk) + " GPa, not > 0";
  }
  return std::nullopt;
}

TFloat PhysicalMargin(const SampleValues& s, const SampleValues& reference,
                      const std::vector<FitParameter>& free) {
  // The margin starts at 1 and only takes minima, so the result never exceeds 1, and it stays 1
  // when no free parameter enters. Example: with thickness free, 40 nm against a 100 nm reference
  // gives 0.4.
  TFloat margin = 1;
  if (IsFree(free, FitParameter::ThicknessNm))
    margin = std::min(margin, s.thicknessNm / reference.thicknessNm);
  if (IsFree(free, FitParameter::DensityLayer))
    margin = std::min(margin, s.densityLayer / reference.densityLayer);
  const auto material = [&](FitParameter c11p, FitParameter c12p, TFloat c11, TFloat c12) {
    // A material counts when either of its constants is free. With c11 = 100 and c12 = 60 the two
    // ratios are 0.2 and 0.733, so this material contributes 0.2.
    if (!IsFree(free, c11p) && !IsFree(free, c12p)) return;
    // Inside the range c11 = bulk + 4/3 c44 > 0, so both ratios lie in (0, 1].
    margin = std::min({margin, (c11 - c12) * 0.5L / c11, (c11 + 2 * c12) / 3 / c11});
  };
  material(FitParameter::C11Layer, FitParameter::C12Layer, s.c11Layer, s.c12Layer);
  material(FitParameter::C11Substrate, FitParameter::C12Substrate, s.c11Substrate, s.c12Substrate);
  return margin;
}

}  // namespace bls
