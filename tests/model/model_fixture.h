// A workspace at the window's defaults after "Take starting data", with the
// modified constants at their starting values (sliders centred).
#pragma once

#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace bls::testing {

inline void PrepareDefaults(Workspace& ws) {
  TakeStartingData(ws);
  ApplySliders(ws, [&ws](ControlId slider, int position) { ws.form.setPosition(slider, position); });
}

}  // namespace bls::testing
