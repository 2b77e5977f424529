/*
 * Drives the four Handy Mode sliders from one table, where each entry ties a slider to its lock
 * box, labels and displays, and to the pair of Model fields it reads (starting) and writes
 * (modified) through member pointers. Each change to a c11 or c12 is followed by recomputing that
 * material's c44 as (c11 - c12) / 2. ApplySliders and ModifiedToStarting walk the table in order
 * and re-centre only unlocked sliders, through a callback that may run the slider's change event
 * nested.
 */
#include "model/HandyMode.h"

#include "model/Conventions.h"

namespace bls {

namespace {

using C = ControlId;

enum class Side { Substrate, Layer };

// What one Handy Mode slider moves and where it shows it.
struct HandySlider {
  ControlId slider;
  ControlId lock;
  ControlId rangeTop;     // 1.4 x start
  ControlId rangeBottom;  // 0.6 x start
  ControlId modifiedDisplay;
  ControlId c44Display;
  ControlId startDisplay;
  ControlId c44StartDisplay;
  Side material;
  TFloat Model::*start;
  TFloat Model::*modified;
};

// Order matters: both walks follow it, as kHandySliders does. Entries of one material share their
// c44 displays, so the later entry of a pair overwrites what the earlier one showed.
const HandySlider kSliders[4] = {
    {C::ScrollBar5, C::CheckBox23, C::MaskEdit13, C::MaskEdit30, C::Edit189, C::Edit193, C::Edit174,
     C::Edit176, Side::Substrate, &Model::c11SubStart, &Model::c11SubMod},
    {C::ScrollBar6, C::CheckBox24, C::MaskEdit28, C::MaskEdit32, C::Edit190, C::Edit193, C::Edit175,
     C::Edit176, Side::Substrate, &Model::c12SubStart, &Model::c12SubMod},
    {C::ScrollBar9, C::CheckBox9, C::MaskEdit15, C::MaskEdit17, C::MaskEdit2, C::MaskEdit4, C::Edit165,
     C::MaskEdit23, Side::Layer, &Model::c11LayStart, &Model::c11LayMod},
    {C::ScrollBar10, C::CheckBox10, C::MaskEdit16, C::MaskEdit18, C::MaskEdit3, C::MaskEdit4, C::Edit166,
     C::MaskEdit23, Side::Layer, &Model::c12LayStart, &Model::c12LayMod},
};

// Returns nullptr for any other control, which the callers turn into a no-op.
const HandySlider* Find(ControlId slider) {
  for (const HandySlider& s : kSliders)
    if (s.slider == slider) return &s;
  return nullptr;
}

void Show(Form& form, ControlId id, TFloat value) {
  form.setText(id, FormatSignificant(static_cast<double>(value), DigitsConstant));
}

// c44 of an isotropic material follows from the two moved constants.
void UpdateModifiedC44(Workspace& ws, const HandySlider& s) {
  Model& m = ws.model;
  if (s.material == Side::Substrate) {
    m.c44SubMod = (m.c11SubMod - m.c12SubMod) * 0.5L;
    Show(ws.form, s.c44Display, m.c44SubMod);
  } else {
    m.c44LayMod = (m.c11LayMod - m.c12LayMod) * 0.5L;
    Show(ws.form, s.c44Display, m.c44LayMod);
  }
}

void ApplyLaw(Workspace& ws, const HandySlider& s) {
  Model& m = ws.model;
  m.*s.modified = SliderLaw(m.*s.start, m.handyRange, ws.form.position(s.slider));
  Show(ws.form, s.modifiedDisplay, m.*s.modified);
}

}  // namespace

TFloat SliderLaw(TFloat start, TFloat handyRange, int position) {
  // One step of the 1500-step slider is 0.4/750 of the starting value.
  constexpr TFloat kPerStep = 1.0L / 750.0L;
  // Example: start 200 GPa, range 0.4, position 750 gives 200 - (80 / 750) * 750 = 120. Position
  // -750 gives 280 and position 0 the start itself, so a positive position lowers the constant.
  return start - ((start * handyRange) * kPerStep) * static_cast<TFloat>(position);
}

void SetModifiedConstant(Workspace& ws, ControlId slider, TFloat value) {
  const HandySlider* s = Find(slider);
  if (s == nullptr) return;
  ws.model.*s->modified = value;
  Show(ws.form, s->modifiedDisplay, value);
  UpdateModifiedC44(ws, *s);
}

void SliderUpdate(Workspace& ws, ControlId slider) {
  const HandySlider* s = Find(slider);
  if (s == nullptr) return;
  ApplyLaw(ws, *s);
  UpdateModifiedC44(ws, *s);
}

void ApplySliders(Workspace& ws, const SetSliderPosition& setPosition) {
  for (const HandySlider& s : kSliders) {
    ApplyLaw(ws, s);
    UpdateModifiedC44(ws, s);
    if (!ws.form.checked(s.lock)) setPosition(s.slider, 0);
  }
}

// Modified constants keep the values of the old positions, since no change event recomputes them.
void CentreUnlockedSliders(Form& form) {
  for (const HandySlider& s : kSliders) {
    if (!form.checked(s.lock)) form.setPosition(s.slider, 0);
  }
}

void ModifiedToStarting(Workspace& ws, const SetSliderPosition& setPosition) {
  Model& m = ws.model;
  Form& form = ws.form;
  for (const HandySlider& s : kSliders) {
    if (form.checked(s.lock)) continue;
    const TFloat start = m.*s.start = m.*s.modified;
    Show(form, s.startDisplay, start);
    if (s.material == Side::Substrate) {
      // Mixes this slider's new start with the other constant's start, which stays as it was if
      // its slider is locked.
      m.c44SubStart = (m.c11SubStart - m.c12SubStart) * 0.5L;
      Show(form, s.c44StartDisplay, m.c44SubStart);
    } else {
      m.c44LayStart = (m.c11LayStart - m.c12LayStart) * 0.5L;
      Show(form, s.c44StartDisplay, m.c44LayStart);
    }
    Show(form, s.rangeTop, kHandyRange * start + start);
    Show(form, s.rangeBottom, start - kHandyRange * start);
    // Comes last: at position 0 the slider law returns the new start, which equals the modified
    // value just copied. So a nested change event leaves the constant unchanged.
    setPosition(s.slider, 0);
  }
}

}  // namespace bls
