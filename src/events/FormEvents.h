// The event table of the main window: one handler per event, each running its
// ordered list of operations on the workspace inside one fault boundary.
#pragma once

#include <functional>
#include <string>

#include "model/Workspace.h"

namespace bls {

class FormEvents {
 public:
  // Receives the text of a fault that stopped an event.
  using FaultReporter = std::function<void(const std::string& text)>;
  // Asked to close the window ("Exit").
  using CloseRequest = std::function<void()>;

  FormEvents();

  Workspace& workspace() { return ws_; }
  const Workspace& workspace() const { return ws_; }

  void setFaultReporter(FaultReporter reporter) { reportFault_ = std::move(reporter); }
  void setCloseRequest(CloseRequest close) { close_ = std::move(close); }

  // Handlers. Each returns normally; a fault inside is reported and stops the
  // rest of that event only.
  void FormCreate();
  // Returns true when the key was consumed (Enter = 13, Esc = 27).
  bool FormKeyPress(int key);
  void Button1Click();  // "Redraw"
  void Button2Click();  // "Exit"
  void Button4Click();  // "Disperssions"
  void Button5Click();  // "Take starting data"
  void Button6Click();  // "Cij correlations"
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

  // A slider or track bar moved to `position` (by the user, or from code
  // inside an event): stores it and, when it really changed, runs the
  // control's change handler at once.
  void setPosition(ControlId control, int position);
  // A radio group's new item, or a check box's new state, then its handler.
  void selectItem(ControlId radioGroup, int index);
  void toggle(ControlId checkBox, bool checked);
  // A button click by control id.
  void click(ControlId button);

  // Number of change handlers currently running (nested ones included).
  int depth() const { return depth_; }

 private:
  template <typename Body>
  void guarded(Body&& body);
  void handySliderChange(ControlId slider);
  void velocitySliderChange(ControlId slider);
  void axisSliderChange(ControlId slider);

  Workspace ws_;
  FaultReporter reportFault_;
  CloseRequest close_;
  int depth_ = 0;
};

}  // namespace bls
