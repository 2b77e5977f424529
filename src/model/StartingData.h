// "Take starting data": copies the measured table, the laser line, the
// thickness and the starting constants from the window into the model and
// refreshes every elastic-constant display.
#pragma once

#include "model/Conventions.h"
#include "model/Workspace.h"

namespace bls {

void TakeStartingData(Workspace& ws);

// Column k = 0 ... 13 (A1 ... A14) of the measured table.
struct TableColumn {
  ControlId include;  // check box
  ControlId angle;    // degrees
  ControlId freqR;    // GHz
  ControlId uncR;
  ControlId freqS1;
  ControlId uncS1;
};
const TableColumn& TableColumnOf(int k);

}  // namespace bls
