#include "scan/DetGScan.h"

namespace bls {

namespace {

// p * a * b in extended precision, in that order (a and b are doubles).
TFloat Bound(int p, double a, double b = 1) {
  return static_cast<TFloat>(p) * static_cast<TFloat>(a) * static_cast<TFloat>(b);
}

}  // namespace

// The slider scales the bound it moves into the range of det_g magnitudes
// (about 1e55 ... 1e63 at the default data); in "Real" mode the lower bound is
// negative.
void setDetGAxisRangeFromSlider(Workspace& ws, ControlId slider) {
  const bool lower = slider == ControlId::ScrollBar3;
  if (!lower && slider != ControlId::ScrollBar4) return;
  const int p = ws.form.position(slider);
  TFloat value = 0;
  ControlId edit{};
  switch (ws.form.itemIndex(ControlId::RadioGroup4)) {
    case 0:
      value = lower ? Bound(p, 1e55) : Bound(p, 1e63);
      edit = lower ? ControlId::Edit184 : ControlId::Edit185;
      break;
    case 1:
      value = lower ? Bound(p, 2.9999e56, 0.01) : Bound(p, 4e63, 0.1);
      edit = lower ? ControlId::Edit164 : ControlId::Edit178;
      break;
    case 2:
      value = lower ? Bound(p, -2.999e45) : Bound(p, 2e45);
      edit = lower ? ControlId::Edit164 : ControlId::Edit178;
      break;
    default:
      return;
  }
  ws.form.setText(edit, FormatSignificant(static_cast<double>(value), DigitsConstant));
}

}  // namespace bls
