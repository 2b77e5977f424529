#include "support/Defaults.h"

#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace bls::test {

void TakeDefaults(Workspace& ws) {
  TakeStartingData(ws);
  ApplySliders(ws, [&ws](ControlId slider, int position) { ws.form.setPosition(slider, position); });
}

}  // namespace bls::test
