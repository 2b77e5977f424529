// What the fit's tests share besides the window's defaults (tests/support): a
// set of true constants near the best fit of the default data, peaks made
// from them by the transfer-matrix reference (a formulation and a root finder
// of its own), chi2 by that reference, and a small matrix inverse.
#pragma once

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "fit/FitParameters.h"
#include "fit/ReferenceModes.h"
#include "physics/Measurement.h"
#include "support/Defaults.h"

namespace bls::test {

// Round constants near the best fit of the default data: R and S1 exist at
// every default angle.
inline SampleValues TrueValues() {
  SampleValues s = DefaultValues();
  s.c11Layer = 205;
  s.c12Layer = 90;
  return s;
}

inline reference::LayerOnSubstrate ReferenceStructure(const SampleValues& s) {
  return {{s.densitySubstrate, s.c11Substrate, s.c12Substrate}, {s.densityLayer, s.c11Layer, s.c12Layer}};
}

inline TFloat ReferenceQd(const SampleValues& s, double angleDeg) {
  const TFloat pi = std::numbers::pi_v<TFloat>;
  return 4 * pi * std::sin(angleDeg * pi / 180) * s.thicknessNm / s.lambdaNm;
}

// The reference's model frequency of each peak (GHz); NaN where the mode does
// not exist.
inline std::vector<double> ReferenceFrequencies(const SampleValues& s, const MeasuredPeaks& peaks) {
  const TFloat pi = std::numbers::pi_v<TFloat>;
  std::vector<double> out;
  double angle = std::nan("");
  std::vector<TFloat> v;
  for (const MeasuredPeak& p : peaks) {
    // Peaks of one angle follow each other: one root solve for them all.
    if (p.angleDeg != angle) {
      angle = p.angleDeg;
      v = reference::ModeVelocities(ReferenceStructure(s), ReferenceQd(s, angle), 200);
    }
    const auto m = static_cast<std::size_t>(p.mode);
    out.push_back(m < v.size() ? static_cast<double>(2 * v[m] * std::sin(p.angleDeg * pi / 180) / s.lambdaNm)
                               : std::nan(""));
  }
  return out;
}

// Peaks at the angles, modes and uncertainties of `table` with the
// reference's frequencies at `truth`.
inline MeasuredPeaks SyntheticPeaks(const SampleValues& truth, MeasuredPeaks table) {
  const std::vector<double> f = ReferenceFrequencies(truth, table);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!std::isfinite(f[i])) throw std::logic_error("no such mode at the true values");
    table[i].frequencyGHz = f[i];
  }
  return table;
}

inline double ReferenceChi2(const SampleValues& s, const MeasuredPeaks& peaks) {
  const std::vector<double> f = ReferenceFrequencies(s, peaks);
  double chi2 = 0;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    const double r = (f[i] - peaks[i].frequencyGHz) / peaks[i].uncertaintyGHz;
    chi2 += r * r;
  }
  return chi2;
}

// Gauss-Jordan with partial pivoting.
inline std::vector<std::vector<double>> Inverse(std::vector<std::vector<double>> a) {
  const std::size_t n = a.size();
  std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0.0));
  for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    std::swap(inv[c], inv[pivot]);
    const double d = a[c][c];
    for (std::size_t k = 0; k < n; ++k) a[c][k] /= d, inv[c][k] /= d;
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (std::size_t k = 0; k < n; ++k) a[r][k] -= f * a[c][k], inv[r][k] -= f * inv[c][k];
    }
  }
  return inv;
}

}  // namespace bls::test
