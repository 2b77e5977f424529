/*
 * Implements the fit's residual problem. The constructor groups the peaks by angle once. Each
 * evaluation builds the structure from the free parameters and solves the modes at every group's
 * q*d in one call. It turns each peak's mode velocity into a normalized frequency residual, then
 * looks for a leaky part for peaks whose mode has no true root, and adds the Jacobian per peak
 * when asked. residuals() and jacobian() share a one-point cache. When the solver asks for the
 * Jacobian at the point it has just evaluated, the modes are not solved again.
 */
#include "fit/PeakResiduals.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "fit/ModeDerivatives.h"
#include "physics/BackscatteringModel.h"

namespace bls {

PeakResiduals::PeakResiduals(const SurfaceModeSolver& solver, const SampleValues& values, MeasuredPeaks peaks,
                             std::vector<FitParameter> free)
    : solver_(solver), values_(values), peaks_(std::move(peaks)), free_(std::move(free)) {
  // Groups key on the exact double angle, so 30.0 and 30.0000001 form two groups. Group order
  // follows first appearance among the peaks.
  std::map<double, std::size_t> groupOfAngle;
  for (std::size_t i = 0; i < peaks_.size(); ++i) {
    const auto [it, added] = groupOfAngle.try_emplace(peaks_[i].angleDeg, groups_.size());
    if (added) groups_.push_back({peaks_[i].angleDeg, {}, 0});
    AngleGroup& g = groups_[it->second];
    g.peaks.push_back(i);
    // Peaks of modes 0 and 2 at one angle give a modeCount of 3.
    g.modeCount = std::max(g.modeCount, peaks_[i].mode + 1);
  }
}

SampleValues PeakResiduals::valuesAt(std::span<const double> p) const {
  SampleValues v = values_;
  // Only the free parameters change, and everything else keeps its value from construction.
  for (std::size_t j = 0; j < free_.size(); ++j) SetParameterValue(v, free_[j], p[j]);
  return v;
}

PeakEvaluation PeakResiduals::evaluate(std::span<const double> p, bool withJacobian,
                                       SolveHistory* history) const {
  PeakEvaluation e;
  e.values = valuesAt(p);
  const std::size_t n = peaks_.size();
  e.velocity.assign(n, 0);
  e.alpha.assign(n, 0);
  e.modelGHz.assign(n, 0);
  e.normalized.assign(n, 0);
  e.missing.assign(n, false);
  e.leaky.assign(n, false);
  e.leakyVelocity.assign(n, {});
  e.leakyAlpha.assign(n, {});
  const LayeredHalfSpace structure = Structure(e.values);
  const TFloat vT = TransverseVelocity(structure.substrate);

  std::vector<TFloat> qd;
  for (const AngleGroup& g : groups_)
    qd.push_back(BackscatteringQd(g.angleDeg, e.values.lambdaNm, e.values.thicknessNm));
  const std::vector<std::vector<SurfaceMode>> modes =
      history != nullptr ? solver_.modesAlong(structure, qd, *history) : solver_.modes(structure, qd);
  for (std::size_t gi = 0; gi < groups_.size(); ++gi) {
    const AngleGroup& g = groups_[gi];
    // The frequency for 1 m/s, so the velocity times this factor gives GHz.
    const TFloat perVelocity = BackscatteringFrequencyGHz(1, g.angleDeg, e.values.lambdaNm);
    for (std::size_t i : g.peaks) {
      const MeasuredPeak& peak = peaks_[i];
      const auto m = static_cast<std::size_t>(peak.mode);
      // If the solver found only two modes, a peak of mode 2 is missing. It gets vT_S and alpha 0,
      // which keeps its residual finite.
      e.missing[i] = m >= modes[gi].size();
      e.velocity[i] = e.missing[i] ? vT : modes[gi][m].velocity;
      e.alpha[i] = e.missing[i] ? 0 : modes[gi][m].alpha;
      const TFloat model = e.velocity[i] * perVelocity;
      e.modelGHz[i] = static_cast<double>(model);
      // A model of 15.2 GHz against a measured 15.0 GHz with sigma 0.1 gives a residual of 2.
      e.normalized[i] = static_cast<double>((model - peak.frequencyGHz) / peak.uncertaintyGHz);
    }
  }
  addLeakyPeaks(e, qd, structure);
  if (withJacobian) addJacobian(e);
  return e;
}

// A peak whose mode has no true root at its q*d may lie on the mode's leaky
// part: a broadened line at the real part of the complex velocity. Between
// the cut-off and the fold (the improper stretch) there is no mode and the
// peak stays missing, at vT_S.
void PeakResiduals::addLeakyPeaks(PeakEvaluation& e, const std::vector<TFloat>& groupQd,
                                  const LayeredHalfSpace& structure) const {
  // Collecting the missing peaks per mode lets pastCutOff run once per mode over all of that
  // mode's q*d values.
  std::map<int, std::vector<std::pair<std::size_t, std::size_t>>> missingOfMode;  // mode -> (peak, group)
  for (std::size_t gi = 0; gi < groups_.size(); ++gi) {
    for (std::size_t i : groups_[gi].peaks) {
      if (e.missing[i]) missingOfMode[peaks_[i].mode].push_back({i, gi});
    }
  }
  for (const auto& [mode, list] : missingOfMode) {
    std::vector<TFloat> qd;
    for (const auto& [i, gi] : list) qd.push_back(groupQd[gi]);
    const std::vector<std::optional<PathPoint>> points = solver_.pastCutOff(structure, mode, qd);
    for (std::size_t k = 0; k < list.size(); ++k) {
      // With no point or a non-leaky point, the peak stays missing at vT_S.
      if (!points[k] || points[k]->kind != BranchKind::Leaky) continue;
      const std::size_t i = list[k].first;
      const MeasuredPeak& peak = peaks_[i];
      e.missing[i] = false;
      e.leaky[i] = true;
      e.leakyVelocity[i] = points[k]->velocity;
      e.leakyAlpha[i] = points[k]->alpha;
      e.velocity[i] = points[k]->velocity.real();
      const TFloat model = e.velocity[i] * BackscatteringFrequencyGHz(1, peak.angleDeg, e.values.lambdaNm);
      e.modelGHz[i] = static_cast<double>(model);
      e.normalized[i] = static_cast<double>((model - peak.frequencyGHz) / peak.uncertaintyGHz);
    }
  }
}

void PeakResiduals::addJacobian(PeakEvaluation& e) const {
  e.jacobian = DenseMatrix(peaks_.size(), free_.size());
  for (std::size_t i = 0; i < peaks_.size(); ++i) {
    const double angleDeg = peaks_[i].angleDeg;
    const TFloat perVelocity = BackscatteringFrequencyGHz(1, angleDeg, e.values.lambdaNm);
    // The missing case is tested first; a peak is never both missing and leaky after
    // addLeakyPeaks.
    const std::vector<TFloat> dv =
        e.missing[i] ? MissingModeDerivatives(e.values, free_)
        : e.leaky[i] ? LeakyModeDerivatives(solver_, e.values, angleDeg, e.leakyAlpha[i], free_)
                     : ModeDerivatives(solver_, e.values, angleDeg, e.alpha[i], free_);
    for (std::size_t j = 0; j < dv.size(); ++j) {
      // Chain rule: dr/dp = dv/dp times GHz per m/s, divided by the peak's sigma.
      e.jacobian(i, j) = static_cast<double>(dv[j] * perVelocity / peaks_[i].uncertaintyGHz);
    }
  }
}

bool PeakResiduals::residuals(std::span<const double> p, std::span<double> r) {
  // Returns before any solve, so the cached evaluation is left as it was.
  if (PhysicalRangeViolation(valuesAt(p))) return false;
  // Only invalid_argument counts as outside the domain; any other exception propagates to the
  // solver. Clearing cachedAt_ stops a later jacobian() call from reusing an older evaluation.
  try {
    cached_ = evaluate(p, false);
  } catch (const std::invalid_argument&) {
    // A structure or a q*d the physics does not take: outside the domain.
    cachedAt_.clear();
    return false;
  }
  cachedAt_.assign(p.begin(), p.end());
  // This evaluation was made without a Jacobian, so jacobian() at this point must add one.
  cachedJacobian_ = false;
  std::copy(cached_.normalized.begin(), cached_.normalized.end(), r.begin());
  return true;
}

void PeakResiduals::jacobian(std::span<const double> p, DenseMatrix& jacobian) {
  // A new point, or an empty cache, needs a full evaluation with the Jacobian. At the cached point
  // the Jacobian is computed once, and later calls only copy it.
  if (!std::equal(p.begin(), p.end(), cachedAt_.begin(), cachedAt_.end())) {
    cached_ = evaluate(p, true);
    cachedAt_.assign(p.begin(), p.end());
  } else if (!cachedJacobian_) {
    addJacobian(cached_);
  }
  cachedJacobian_ = true;
  jacobian = cached_.jacobian;
}

}  // namespace bls
