#include "scan/DetGScan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/Conventions.h"
#include "model/DetG.h"
#include "numeric/Faults.h"
#include "numeric/StepLimits.h"
#include "scan/DetGPlot.h"
#include "scan/ScanFile.h"

namespace bls {

namespace {

// Samples between two progress reports: a default scan has 150.
constexpr std::int64_t kSamplesPerReport = 4096;

// The grid is v_min, v_min + v_step, ... by repeated addition while below
// v_max. Refuses a step with which that loop would never end, and a range of
// more samples than the progress reports can count; a long scan runs, with
// progress and Cancel. A range without samples (v_min >= v_max, or a NaN) is
// always fine. Returns the number of samples.
std::int64_t PlanScan(TFloat vMin, TFloat vMax, TFloat vStep) {
  if (vMin < vMax && !(vStep > 0)) {
    throw OperationRefused("The det_g scan needs a velocity step v_step greater than 0.");
  }
  const TFloat samples = PlannedSteps(vMin, vMax, vStep);
  if (!Countable(samples)) {
    throw OperationRefused(
        "The det_g scan from v_min to v_max would take more samples than can be counted; choose a larger "
        "v_step or a narrower range.");
  }
  // Below one unit in the last place of the largest velocity an addition may
  // leave the velocity unchanged, and the scan would never reach v_max.
  const TFloat largest = std::max(std::fabs(vMin), std::fabs(vMax));
  if (vMin < vMax && std::nextafter(largest, std::numeric_limits<TFloat>::infinity()) - largest > vStep) {
    throw OperationRefused(
        "The velocity step v_step is too small for velocities of this size: adding it would not change the "
        "velocity.");
  }
  return static_cast<std::int64_t>(samples);
}

}  // namespace

ScanFile sampleDetG(Workspace& ws) {
  Form& form = ws.form;
  Model& m = ws.model;
  const TFloat vStep = form.number(ControlId::Edit179);
  const TFloat vMin = form.number(ControlId::Edit180);
  const TFloat vMax = form.number(ControlId::Edit181);
  const std::int64_t planned = PlanScan(vMin, vMax, vStep);

  ScanFile file = ws.scanOutput != nullptr ? ScanFile(*ws.scanOutput) : ScanFile();
  markMeasuredVelocities(ws);
  m.scanVStep = vStep;
  m.scanVMin = vMin;
  m.scanVMax = vMax;
  ResizeMatrix(ws.boundaryMatrix, 6, 6);
  DetGCurve curve(ws);
  ws.plots.startDetG(form.itemIndex(ControlId::RadioGroup4));

  // The laser line, the densities and the thickness cannot change during a
  // scan: parsed once, used for every sample.
  const TFloat lambdaM = form.number(ControlId::Edit4) * kLaserLineNmToM;
  const DetGInputs inputs = ReadDetGInputs(form);

  // Only a scan with a tiny step runs long enough for the reports to matter.
  const ProgressScope progress(ws.run, "det_g scan");
  std::int64_t samples = 0;

  // MaskEdit48 shows the det_g of the latest sample. Nothing shows it while
  // the scan runs, and writing the text costs more than the sample itself, so
  // the latest value is written when the scan stops, however it stops, and
  // before each progress report.
  std::optional<TZespol> unshown;
  const auto showLatest = [&] {
    if (unshown) form.setText(ControlId::MaskEdit48, FormatComplex(*unshown, 1, 10));
    unshown.reset();
  };
  try {
    m.phaseVelocity = m.scanVMin;
    while (m.phaseVelocity < m.scanVMax) {
      const TFloat v = m.phaseVelocity;
      m.lambdaM = lambdaM;
      // q = 4 pi sin(theta) / lambda in 1/m, multiplied first, divided last.
      const TFloat q = CheckedDivide(std::sin(m.selectedAngle) * kFourPi, m.lambdaM);
      const TZespol d = EvaluateDetG(m, ws.boundaryMatrix, inputs, v, q);
      unshown = d;
      const TFloat modulus = Modulus(d);
      file.writeRecord(v, modulus);
      ws.plots.addDetGSample({static_cast<double>(v), static_cast<double>(modulus), static_cast<double>(d.re),
                              static_cast<double>(d.im)});
      curve.addSample(v, d);
      m.phaseVelocity = v + m.scanVStep;
      if (++samples % kSamplesPerReport == 0) {
        showLatest();
        progress.report(samples, planned);
      }
    }
  } catch (...) {
    showLatest();
    throw;
  }
  showLatest();
  return file;
}

}  // namespace bls
