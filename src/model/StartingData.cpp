/*
 * Copies the measured table and the starting constants from the window into the model and redraws
 * the Handy Mode labels and displays from them. The column table maps each of the fourteen angles
 * to its include box and five edits. TakeStartingData reads angles, frequencies, uncertainties,
 * starting constants, laser line and thickness, and leaves the modified constants untouched.
 */
#include "model/StartingData.h"

#include "plotting/PlotFrames.h"

namespace bls {

namespace {

using C = ControlId;

// The edit numbers do not follow the column order, so each entry must keep the position of its
// column.
const TableColumn kColumns[kAngleCount] = {
    {C::CheckBox1, C::Edit15, C::Edit2, C::Edit10, C::Edit3, C::Edit11},
    {C::CheckBox2, C::Edit27, C::Edit28, C::Edit29, C::Edit30, C::Edit31},
    {C::CheckBox3, C::Edit49, C::Edit50, C::Edit51, C::Edit52, C::Edit53},
    {C::CheckBox4, C::Edit71, C::Edit72, C::Edit73, C::Edit74, C::Edit75},
    {C::CheckBox5, C::Edit93, C::Edit94, C::Edit95, C::Edit96, C::Edit97},
    {C::CheckBox6, C::Edit115, C::Edit116, C::Edit117, C::Edit118, C::Edit119},
    {C::CheckBox7, C::Edit141, C::Edit142, C::Edit143, C::Edit144, C::Edit145},
    {C::CheckBox8, C::Edit16, C::Edit17, C::Edit18, C::Edit19, C::Edit20},
    {C::CheckBox15, C::Edit38, C::Edit39, C::Edit40, C::Edit41, C::Edit42},
    {C::CheckBox16, C::Edit60, C::Edit61, C::Edit62, C::Edit63, C::Edit64},
    {C::CheckBox17, C::Edit82, C::Edit83, C::Edit84, C::Edit85, C::Edit86},
    {C::CheckBox18, C::Edit104, C::Edit105, C::Edit106, C::Edit107, C::Edit108},
    {C::CheckBox19, C::Edit126, C::Edit127, C::Edit128, C::Edit129, C::Edit130},
    {C::CheckBox20, C::Edit152, C::Edit153, C::Edit154, C::Edit155, C::Edit156},
};

// The range labels and constant displays carry 4 significant digits.
void Show4(Form& form, ControlId id, TFloat value) {
  form.setText(id, FormatSignificant(static_cast<double>(value), DigitsRangeLabel));
}

// Top label 1.4 x start, bottom label 0.6 x start, and the modified display
// reset to the starting value.
void ShowSliderRange(Form& form, TFloat start, ControlId top, ControlId bottom, ControlId modified) {
  Show4(form, top, kHandyRange * start + start);
  Show4(form, bottom, start - kHandyRange * start);
  Show4(form, modified, start);
}

}  // namespace

// No range check: k must be 0 ... 13.
const TableColumn& TableColumnOf(int k) { return kColumns[k]; }

void TakeStartingData(Workspace& ws) {
  Form& form = ws.form;
  Model& m = ws.model;

  drawPlotFrames(ws.canvas);

  for (int i = 0; i < kAngleCount; ++i)
    m.theta[i] = form.number(kColumns[i].angle) * static_cast<TFloat>(kDegreesToRadians);
  for (int i = 0; i < kAngleCount; ++i) m.freqR[i] = form.number(kColumns[i].freqR);
  for (int i = 0; i < kAngleCount; ++i) m.uncR[i] = form.number(kColumns[i].uncR);
  for (int i = 0; i < kAngleCount; ++i) m.freqS1[i] = form.number(kColumns[i].freqS1);
  for (int i = 0; i < kAngleCount; ++i) m.uncS1[i] = form.number(kColumns[i].uncS1);

  m.c11SubStart = form.number(C::Edit174);
  m.c11LayStart = form.number(C::Edit165);
  m.c12SubStart = form.number(C::Edit175);
  m.c12LayStart = form.number(C::Edit166);
  // Unlike the layer's, the substrate's starting c44 is taken as typed, not derived.
  m.c44SubStart = form.number(C::Edit176);

  m.c44LayStart = (m.c11LayStart - m.c12LayStart) * 0.5L;
  form.setText(C::MaskEdit23, FormatSignificant(static_cast<double>(m.c44LayStart), DigitsPrecise));

  // SliderLaw reads model.handyRange, which is zero until this line runs, so every slider gives
  // the bare start before starting data is taken.
  m.handyRange = kHandyRange;

  // Example: start 200 shows 280 at the top, 120 at the bottom and 200 as modified.
  ShowSliderRange(form, m.c11SubStart, C::MaskEdit13, C::MaskEdit30, C::Edit189);
  ShowSliderRange(form, m.c12SubStart, C::MaskEdit28, C::MaskEdit32, C::Edit190);
  // Shows (c11 - c12) / 2 of the starting values, not the typed m.c44SubStart.
  Show4(form, C::Edit193, (m.c11SubStart - m.c12SubStart) * 0.5L);
  ShowSliderRange(form, m.c11LayStart, C::MaskEdit15, C::MaskEdit17, C::MaskEdit2);
  ShowSliderRange(form, m.c12LayStart, C::MaskEdit16, C::MaskEdit18, C::MaskEdit3);
  Show4(form, C::MaskEdit4, (m.c11LayStart - m.c12LayStart) * 0.5L);

  m.lambdaNm = form.number(C::Edit4);
  // Kept in nm; the det_g inputs read the same edit again and convert it to metres.
  m.thicknessNm = form.number(C::Edit6);
}

}  // namespace bls
