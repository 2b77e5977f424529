/*
 * Puts the window's defaults into a workspace and builds the fit's default inputs by hand. The
 * peak list comes from a nine-row table, each row giving two peaks.
 */
#include "support/Defaults.h"

#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace bls::test {

void TakeDefaults(Workspace& ws) {
  TakeStartingData(ws);
  ApplySliders(ws, [&ws](ControlId slider, int position) { ws.form.setPosition(slider, position); });
}

SampleValues DefaultValues() { return SampleValues{532, 59, 3970, 10778, 496, 168, 440, 221}; }

MeasuredPeaks DefaultPeaks() {
  // Columns are angle, R frequency, R uncertainty, S1 frequency, S1 uncertainty.
  const double rows[9][5] = {
      {40, 9.3, 0.2, 12.5, 0.3},  {45, 9.8, 0.2, 13.2, 0.3},  {50, 10.7, 0.2, 13.8, 0.3},
      {55, 11.3, 0.2, 14.2, 0.3}, {60, 11.9, 0.3, 14.8, 0.3}, {65, 12.1, 0.2, 15.2, 0.3},
      {70, 12.5, 0.3, 15.4, 0.3}, {75, 12.7, 0.3, 15.6, 0.4}, {77, 12.8, 0.3, 15.8, 0.4}};
  MeasuredPeaks peaks;
  // Each row adds mode 0 from columns 1 and 2, then mode 1 from columns 3 and 4. Nine rows make
  // eighteen peaks, in angle order.
  for (const auto& r : rows) {
    peaks.push_back({r[0], 0, r[1], r[2]});
    peaks.push_back({r[0], 1, r[3], r[4]});
  }
  return peaks;
}

}  // namespace bls::test
