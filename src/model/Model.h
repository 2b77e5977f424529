// The model state of the main window: every field extended precision and zero
// at start. Angles in rad, frequencies in GHz, elastic constants in GPa,
// densities in kg/m3, lengths as the field name says, velocities in m/s.
#pragma once

#include <array>

#include "numeric/TypyPod.h"

namespace bls {

inline constexpr int kAngleCount = 14;  // table columns A1 ... A14
using AngleArray = std::array<TFloat, kAngleCount>;

struct Model {
  // Measured table as taken by "Take starting data".
  AngleArray theta{};   // angle of incidence of A1 ... A14, rad
  AngleArray freqR{};   // Rayleigh frequency, GHz
  AngleArray uncR{};    // its uncertainty, GHz
  AngleArray freqS1{};  // first Sezawa frequency, GHz
  AngleArray uncS1{};   // its uncertainty, GHz
  TFloat lambdaNm = 0;     // laser line, nm
  TFloat thicknessNm = 0;  // layer thickness, nm

  // Starting elastic constants (centres of the Handy Mode sliders), GPa.
  TFloat c11SubStart = 0, c12SubStart = 0, c44SubStart = 0;
  TFloat c11LayStart = 0, c12LayStart = 0, c44LayStart = 0;
  TFloat handyRange = 0;  // relative half-range of the sliders, 0.4

  // Modified constants: what every computation uses, GPa.
  TFloat c11SubMod = 0, c12SubMod = 0, c44SubMod = 0;
  TFloat c11LayMod = 0, c12LayMod = 0, c44LayMod = 0;

  // det_g evaluation inputs.
  TFloat lambdaM = 0;        // laser line, m
  TFloat rhoSub = 0;         // kg/m3
  TFloat rhoLay = 0;         // kg/m3
  TFloat thicknessM = 0;     // m
  TFloat phaseVelocity = 0;  // m/s
  TFloat waveNumber = 0;     // 1/m
  TFloat stressScale = 0;    // Pa/GPa, 1e9 once an evaluation ran
  TZespol detG{};            // det_g of the latest evaluation

  // det_g scan.
  TFloat selectedAngle = 0;  // rad
  TFloat scanVStep = 0, scanVMin = 0, scanVMax = 0;  // m/s

  // World rectangle of the det_g plot.
  TFloat detPlotVMin = 0, detPlotVMax = 0, detPlotVRange = 0;
  TFloat detPlotYMin = 0, detPlotYMax = 0, detPlotYRange = 0;

  // World rectangle of the dispersion plot (x is 100 * q*d).
  TFloat dispXMin = 0, dispXMax = 0, dispXRange = 0;
  TFloat dispVMin = 0, dispVMax = 0, dispVRange = 0;

  // Bulk velocities as last computed, m/s.
  TFloat vTSubstrate = 0, vLSubstrate = 0, vTLayer = 0, vLLayer = 0;

  // Dispersion curves: velocity of the latest minimum of |det_g|, m/s.
  TFloat lastMinimumVelocity = 0;

  // Fit correlator.
  AngleArray detAbsR{};   // |det_g| at the Rayleigh point of each angle
  AngleArray detAbsS1{};  // |det_g| at the Sezawa_1 point of each angle
  TFloat coarseScaleFactor = 0;
  TFloat gCorrelator = 0;
};

}  // namespace bls
