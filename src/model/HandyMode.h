// Handy Mode: four sliders move c11 and c12 of substrate and layer within
// +-40 % of their starting values; c44 of each material follows as
// (c11 - c12) / 2.
#pragma once

#include <functional>

#include "model/Workspace.h"

namespace bls {

// Writes a slider position from code. The event layer supplies it: when the
// position really changes, it runs that slider's change event at once, nested.
using SetSliderPosition = std::function<void(ControlId slider, int position)>;

// modified = start - ((start * handyRange) * (1/750)) * position, in that order.
TFloat SliderLaw(TFloat start, TFloat handyRange, int position);

// The Handy Mode sliders in their processing order: ScrollBar5, ScrollBar6,
// ScrollBar9, ScrollBar10.
inline constexpr ControlId kHandySliders[4] = {ControlId::ScrollBar5, ControlId::ScrollBar6,
                                               ControlId::ScrollBar9, ControlId::ScrollBar10};

// First part of a Handy Mode slider's change event: the moved constant from
// the slider law, its display, the material's c44 and its display.
void SliderUpdate(Workspace& ws, ControlId slider);

// Sets the modified constant that `slider` moves to `value` (not a slider
// position: any value), shows it as the slider law's result is shown, and
// the material's c44 with it. The slider stays where it is.
void SetModifiedConstant(Workspace& ws, ControlId slider, TFloat value);

// All four constants from the starting values and current positions; unlocked
// sliders re-centred through setPosition.
void ApplySliders(Workspace& ws, const SetSliderPosition& setPosition);

// Every unlocked slider back to the centre, straight in the form: no change
// event runs.
void CentreUnlockedSliders(Form& form);

// "modyfied->starting": modified becomes starting for the unlocked constants,
// their sliders re-centred through setPosition.
void ModifiedToStarting(Workspace& ws, const SetSliderPosition& setPosition);

}  // namespace bls
