// The event table of the main window: one handler per event, each running its
// ordered list of operations on the workspace inside one fault boundary.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "fit/FitParameters.h"
#include "model/Workspace.h"

namespace bls {

class FormEvents {
 public:
  // Receives the text of a fault that stopped an event. Called once per
  // stopped event, after the event has unwound completely.
  using FaultReporter = std::function<void(const std::string& text)>;
  // Asked to close the window ("Exit").
  using CloseRequest = std::function<void()>;
  // Told when a handler starts: its name ("ScrollBar5Change") and the number
  // of handlers running including this one (1 = an event of the user, more =
  // a change event raised from code inside another event).
  using EventObserver = std::function<void(std::string_view handler, int depth)>;

  // The window's creation: every control at its default, then FormCreate,
  // which ends with the window's first paint. The canvas therefore shows the
  // bare window (background and bevels) and the texts FormCreate wrote.
  // Faults are reported to standard error until a reporter is set.
  FormEvents();

  Workspace& workspace() { return ws_; }
  const Workspace& workspace() const { return ws_; }

  void setFaultReporter(FaultReporter reporter) { reportFault_ = std::move(reporter); }
  void setCloseRequest(CloseRequest close) { close_ = std::move(close); }
  void setEventObserver(EventObserver observer) { observer_ = std::move(observer); }
  // Hears the progress of long operations and may cancel them; none by
  // default. A cancel stops the rest of the event like a fault, without a
  // report.
  void setProgressMonitor(ProgressMonitor* monitor) { ws_.run.monitor = monitor; }
  // Threads the long operations may use: 0 one per hardware thread (the
  // default), 1 the sequential algorithm on the calling thread.
  void setThreadCount(int threads) { ws_.run.threads = threads; }

  // Handlers. Each returns normally; a fault inside is reported and stops the
  // rest of that event only. A cancelled long operation stops it too.
  //
  // Start-up: TakeStartingData, ApplySliders, both axis labellings and the
  // plot frames, then the first paint of the window, which erases whatever
  // the sequence drew (the window is not visible while it runs), so only its
  // texts survive. The constructor runs it; running it again is harmless.
  void FormCreate();
  // Returns true when the key was consumed (Enter = 13, Esc = 27); any other
  // key runs nothing and passes on to the focused control.
  bool FormKeyPress(int key);
  void Button1Click();  // "Redraw"
  void Button2Click();  // "Exit"
  void Button4Click();  // "Disperssions"
  void Button5Click();  // "Take starting data"
  void Button6Click();  // "Cij correlations": the g correlator, or delta chi2 with "Δχ² map" checked
  void Button7Click();  // "det_g"
  void Button8Click();  // "modyfied->starting"
  void RadioGroup3Click();
  void RadioGroup4Click();
  void ScrollBar1Change();
  void ScrollBar2Change();
  void ScrollBar3Change();
  void ScrollBar4Change();
  void ScrollBar5Change();
  void ScrollBar6Change();
  void ScrollBar9Change();
  void ScrollBar10Change();
  void TrackBar1Change();
  void CheckBox25Click();
  void CheckBox26Click();
  // "Mode branches": the Redraw sequence, which draws the branches with the
  // measured points when the box is checked and leaves them out otherwise.
  void CheckBox27Click();

  // A slider or track bar moved to `position` (by the user, or from code
  // inside an event): stores it clamped to the control's range and, when the
  // stored position really changed, runs the control's change handler at
  // once. Call it with the new position before writing it into the form.
  void setPosition(ControlId control, int position);
  // A radio group's new item: stored, then RadioGroup3Click / RadioGroup4Click
  // when the item really changed. Other radio groups only store.
  void selectItem(ControlId radioGroup, int index);
  // A check box's new state: stored, then CheckBox25Click, CheckBox26Click
  // or CheckBox27Click (each toggle of those runs its handler). Other check
  // boxes only store.
  void toggle(ControlId checkBox, bool checked);
  // The fit dialog's Apply: the sample's elastic constants into the
  // starting-constant edits (Edit174, Edit175 substrate, Edit165, Edit166
  // layer), its thickness into Edit6 and the layer's density into Edit5, each
  // as the shortest text that reads back as the value itself; the unlocked
  // Handy Mode sliders centred without their events; then "Take starting
  // data", so the sliders' constants are the sample's, and the redraw of Enter.
  void applySample(const SampleValues& values);
  // A button click by control id; buttons without a handler do nothing.
  void click(ControlId button);

  // Number of handlers currently running (nested ones included).
  int depth() const { return depth_; }

 private:
  // Runs one handler's body. The outermost handler is the fault boundary of
  // the event; a nested one lets a fault unwind to it.
  template <typename Body>
  void guarded(std::string_view handler, Body&& body);
  void report(const std::string& text) const;
  // The position setter handed to ApplySliders and ModifiedToStarting.
  void setSliderPositionFromCode(ControlId slider, int position) { setPosition(slider, position); }
  // The body of "Redraw".
  void redraw();
  void handySliderChange(ControlId slider);
  void velocitySliderChange(ControlId slider);
  void axisSliderChange(ControlId slider);
  // The window's refresh; what the plots showed goes with the raster.
  void repaint();

  Workspace ws_;
  FaultReporter reportFault_;
  CloseRequest close_;
  EventObserver observer_;
  int depth_ = 0;
};

}  // namespace bls
