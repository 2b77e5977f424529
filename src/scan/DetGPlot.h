// The det_g plot (the Bevel3 area): its world rectangle, its vertical-axis
// modes and the curve that the scan draws sample by sample.
#pragma once

#include "model/Workspace.h"
#include "plotting/skala_position_0.h"

namespace bls {

// RadioGroup4 "Lg(Abs)", "Abs", "Real". Any index but 0 and 2 plots the
// modulus, as the axis limits of every index but 0 are those of "Abs".
enum class DetGAxisMode { LogAbs, Abs, Real };
DetGAxisMode CurrentDetGAxisMode(const Form& form);

// The value plotted upwards: ln|D| (natural logarithm, although the item says
// "Lg"), |D| or Re D, all in extended precision.
TFloat DetGAxisValue(DetGAxisMode mode, TZespol d);

// Rebuilds detPlotVMin ... detPlotYRange from the edits: velocities from
// Edit180 / Edit181; in "Lg(Abs)" mode ln(Edit184) ... ln(Edit185) (the edits
// hold magnitudes), otherwise Edit164 ... Edit178.
void SetDetGWorldRectangle(Workspace& ws);

// Scale of the measured-velocity marks and the bulk-velocity markers: Bevel3
// two pixels lower, (449, 401, 414, 263).
PlotScale DetGMarkerScale(const Model& model);

// The det_g curve of one scan. Construction is the plot preparation (world
// rectangle, curve scale (449, 401, 413, 265), black pen); every sample then
// draws the segment from the previous one when both ends lie strictly inside
// the limits, and in the "Abs" and "Real" modes the red zero line after it.
class DetGCurve {
 public:
  explicit DetGCurve(Workspace& ws);
  void addSample(TFloat v, TZespol d);

 private:
  bool inside(TFloat y) const;
  void drawZeroLine();

  Workspace& ws_;
  DetGAxisMode mode_;
  PlotScale scale_;
  bool havePrevious_ = false;
  TFloat previousV_ = 0;
  TFloat previousY_ = 0;
};

}  // namespace bls
