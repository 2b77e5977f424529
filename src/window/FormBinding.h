// Binds the widgets to the event table: user actions become Form changes and
// events; after every event each widget is set from the Form.
#pragma once

#include <functional>

#include "events/FormEvents.h"
#include "window/ControlFactory.h"

namespace bls {

class FormBinding {
 public:
  // `afterEvent` runs after every event, once the widgets show the Form.
  FormBinding(FormEvents& events, const ControlWidgets& widgets, std::function<void()> afterEvent);

  // Runs one event, reports an exception that escaped it, then shows its results.
  void run(const std::function<void()>& event);

  // Every widget from the Form, without raising any event.
  void syncFromForm();

 private:
  void connect(ControlId id);

  FormEvents& events_;
  const ControlWidgets& widgets_;
  std::function<void()> afterEvent_;
  // True while widgets are being set from the Form: their signals are
  // blocked, and this guards what blocking cannot reach.
  bool syncing_ = false;
  // True while an event runs.
  bool running_ = false;
};

}  // namespace bls
