// Which controls a project file and the command line set. Inputs are what a
// user sets and an operation reads: every check box, radio group, scroll bar
// and the track bar, and every edit that the catalogue does not mark as a
// display. Displays are the edits that only show what operations compute.
// Buttons, labels, bevels, panels, shapes and group boxes hold no value.
#pragma once

#include <vector>

#include "form/Controls.h"

namespace bls {

bool IsInputControl(ControlId id);
bool IsDisplayControl(ControlId id);

// In ControlId order.
const std::vector<ControlId>& InputControls();
const std::vector<ControlId>& DisplayControls();

}  // namespace bls
