#include "events/FormEvents.h"

#include <exception>
#include <iostream>
#include <utility>

#include "dispersion/MeasuredPoints.h"
#include "dispersion/Redraw.h"
#include "events/Sequences.h"
#include "fitting/BulkLines.h"
#include "fitting/CorrelationMap.h"
#include "fitting/Correlator.h"
#include "fitting/DispersionCurves.h"
#include "io/TablePeaks.h"
#include "model/HandyMode.h"
#include "model/StartingData.h"
#include "numeric/ShortestText.h"
#include "plotting/AxisLabels.h"
#include "plotting/Canvas.h"
#include "plotting/Grids.h"
#include "plotting/PlotFrames.h"
#include "scan/DetGScan.h"

namespace bls {

namespace {

// Keeps the handler count right however the handler ends, a fault included.
class DepthScope {
 public:
  explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
  ~DepthScope() { --depth_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  int& depth_;
};

constexpr int kEnterKey = 13;
constexpr int kEscapeKey = 27;

}  // namespace

FormEvents::FormEvents() {
  reportFault_ = [](const std::string& text) { std::cerr << text << '\n'; };
  FormCreate();
}

void FormEvents::report(const std::string& text) const {
  if (reportFault_) reportFault_(text);
}

// A change event raised from code runs inside the event that raised it, as the
// platform does it; a fault in it unwinds through the raising operation to the
// user's event, which stops there and reports once. The report comes after
// the event has unwound, so a modal box that lets new events in sees depth 0.
template <typename Body>
void FormEvents::guarded(std::string_view handler, Body&& body) {
  if (depth_ > 0) {
    DepthScope scope(depth_);
    if (observer_) observer_(handler, depth_);
    body();
    return;
  }
  bool faulted = false;
  std::string text;
  {
    DepthScope scope(depth_);
    try {
      if (observer_) observer_(handler, depth_);
      body();
    } catch (const OperationCancelled&) {
      // The user asked for it: nothing to report.
    } catch (const std::exception& fault) {
      faulted = true;
      text = fault.what();
    }
  }
  if (faulted) report(text);
}

void FormEvents::repaint() {
  refreshWindow(ws_.canvas);
  ws_.plots.clear();
}

void FormEvents::FormCreate() {
  guarded("FormCreate", [this] {
    TakeStartingData(ws_);
    ApplySliders(ws_,
                 [this](ControlId slider, int position) { setSliderPositionFromCode(slider, position); });
    labelDispersionAxes(ws_.form);
    labelDetGAxes(ws_.form);
    drawPlotFrames(ws_.canvas);
  });
  // The creation event runs before the window is visible: its first paint
  // erases every drawing of the sequence, whether it completed or not.
  repaint();
}

bool FormEvents::FormKeyPress(int key) {
  if (key != kEnterKey && key != kEscapeKey) return false;
  guarded("FormKeyPress", [this] {
    repaint();
    drawMeasuredData(ws_);
    scanDetG(ws_);
    redrawPlots(ws_);
    labelDispersionAxes(ws_.form);
    labelDetGAxes(ws_.form);
    drawPlotFrames(ws_.canvas);
  });
  return true;
}

void FormEvents::redraw() {
  repaint();
  redrawPlots(ws_);
  labelDispersionAxes(ws_.form);
  labelDetGAxes(ws_.form);
  drawPlotFrames(ws_.canvas);
  if (ws_.form.checked(ControlId::CheckBox25)) drawBulkLines(ws_);
}

void FormEvents::Button1Click() {
  guarded("Button1Click", [this] { redraw(); });
}

void FormEvents::Button2Click() {
  guarded("Button2Click", [this] {
    if (close_) close_();
  });
}

void FormEvents::Button4Click() {
  guarded("Button4Click", [this] {
    drawDispersionCurves(ws_);
    labelDispersionAxes(ws_.form);
    labelDetGAxes(ws_.form);
    drawPlotFrames(ws_.canvas);
  });
}

void FormEvents::Button5Click() {
  guarded("Button5Click", [this] {
    TakeStartingData(ws_);
    ApplySliders(ws_,
                 [this](ControlId slider, int position) { setSliderPositionFromCode(slider, position); });
  });
}

void FormEvents::Button6Click() {
  guarded("Button6Click", [this] {
    drawMeasuredData(ws_);
    scanDetG(ws_);
    drawPlotFrames(ws_.canvas);
    if (ws_.form.checked(ControlId::CheckBox30)) {
      drawChiSquareMap(ws_, ReadMeasuredTable(ws_.form));
    } else {
      drawCorrelationMap(ws_);
    }
  });
}

void FormEvents::Button7Click() {
  guarded("Button7Click", [this] {
    repaint();
    drawMeasuredData(ws_);
    scanDetG(ws_);
    evaluateGCorrelator(ws_);
    labelDispersionAxes(ws_.form);
    labelDetGAxes(ws_.form);
    drawPlotFrames(ws_.canvas);
  });
}

void FormEvents::applySample(const SampleValues& values) {
  Form& form = ws_.form;
  form.setText(ControlId::Edit174, ReadBackText(values.c11Substrate));
  form.setText(ControlId::Edit175, ReadBackText(values.c12Substrate));
  form.setText(ControlId::Edit165, ReadBackText(values.c11Layer));
  form.setText(ControlId::Edit166, ReadBackText(values.c12Layer));
  form.setText(ControlId::Edit6, ReadBackText(values.thicknessNm));
  form.setText(ControlId::Edit5, ReadBackText(values.densityLayer));
  // "Take starting data" re-centres the sliders one by one, and each moved
  // one redraws with the new start of its own constant beside the old
  // modified value of the other: a fit far from the sliders' constants would
  // pass through a sample outside the physical range (c12 above c11) and
  // fault. Centred beforehand, silently, they raise no event; the redraw
  // below shows the result. Locked sliders keep their place, as always.
  CentreUnlockedSliders(form);
  Button5Click();
  // The plots then show the applied sample, as after Enter.
  FormKeyPress(kEnterKey);
}

void FormEvents::Button8Click() {
  guarded("Button8Click", [this] {
    ModifiedToStarting(
        ws_, [this](ControlId slider, int position) { setSliderPositionFromCode(slider, position); });
  });
}

void FormEvents::RadioGroup3Click() {
  guarded("RadioGroup3Click", [this] {
    scanDetG(ws_);
    drawPlotFrames(ws_.canvas);
  });
}

void FormEvents::RadioGroup4Click() {
  guarded("RadioGroup4Click", [this] {
    scanDetG(ws_);
    drawPlotFrames(ws_.canvas);
  });
}

void FormEvents::velocitySliderChange(ControlId slider) {
  setVelocityRangeFromSlider(ws_, slider);
  repaint();
  scanDetG(ws_);
  redrawPlots(ws_);
  labelDispersionAxes(ws_.form);
  labelDetGAxes(ws_.form);
  drawPlotFrames(ws_.canvas);
  if (ws_.form.checked(ControlId::CheckBox25)) drawBulkLines(ws_);
}

void FormEvents::ScrollBar1Change() {
  guarded("ScrollBar1Change", [this] { velocitySliderChange(ControlId::ScrollBar1); });
}

void FormEvents::ScrollBar2Change() {
  guarded("ScrollBar2Change", [this] { velocitySliderChange(ControlId::ScrollBar2); });
}

void FormEvents::axisSliderChange(ControlId slider) {
  setDetGAxisRangeFromSlider(ws_, slider);
  repaint();
  scanDetG(ws_);
  labelDetGAxes(ws_.form);
  redrawPlots(ws_);
  drawPlotFrames(ws_.canvas);
  if (ws_.form.checked(ControlId::CheckBox25)) drawBulkLines(ws_);
}

void FormEvents::ScrollBar3Change() {
  guarded("ScrollBar3Change", [this] { axisSliderChange(ControlId::ScrollBar3); });
}

void FormEvents::ScrollBar4Change() {
  guarded("ScrollBar4Change", [this] { axisSliderChange(ControlId::ScrollBar4); });
}

void FormEvents::handySliderChange(ControlId slider) {
  SliderUpdate(ws_, slider);
  repaint();
  scanDetG(ws_);
  drawMeasuredData(ws_);
  redrawPlots(ws_);
  drawPlotFrames(ws_.canvas);
  evaluateGCorrelator(ws_);
  if (ws_.form.checked(ControlId::CheckBox21)) drawDispersionCurves(ws_);
  if (ws_.form.checked(ControlId::CheckBox25)) drawBulkLines(ws_);
}

void FormEvents::ScrollBar5Change() {
  guarded("ScrollBar5Change", [this] { handySliderChange(ControlId::ScrollBar5); });
}

void FormEvents::ScrollBar6Change() {
  guarded("ScrollBar6Change", [this] { handySliderChange(ControlId::ScrollBar6); });
}

void FormEvents::ScrollBar9Change() {
  guarded("ScrollBar9Change", [this] { handySliderChange(ControlId::ScrollBar9); });
}

void FormEvents::ScrollBar10Change() {
  guarded("ScrollBar10Change", [this] { handySliderChange(ControlId::ScrollBar10); });
}

void FormEvents::TrackBar1Change() {
  guarded("TrackBar1Change", [this] {
    // The fine factor the correlator reads back: positions 1 ... 999 as plain
    // integers, 1000 as "1e+03".
    ws_.form.setText(
        ControlId::Edit231,
        FormatSignificant(static_cast<double>(ws_.form.position(ControlId::TrackBar1)), DigitsShort));
    evaluateGCorrelator(ws_);
  });
}

void FormEvents::CheckBox25Click() {
  guarded("CheckBox25Click", [this] {
    if (ws_.form.checked(ControlId::CheckBox25)) {
      drawBulkLines(ws_);
    } else {
      eraseBulkLines(ws_);
    }
  });
}

void FormEvents::CheckBox26Click() {
  guarded("CheckBox26Click", [this] {
    if (ws_.form.checked(ControlId::CheckBox26)) {
      showGrids(ws_.canvas);
    } else {
      hideGrids(ws_.canvas);
    }
  });
}

void FormEvents::CheckBox27Click() {
  guarded("CheckBox27Click", [this] { redraw(); });
}

}  // namespace bls
