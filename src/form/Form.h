// The state of every control the operations read or write: texts, check
// states, selected items, slider positions. Operations read and parse texts at
// the moment their rules say; nothing here is cached as a number.
#pragma once

#include <string>
#include <vector>

#include "form/Controls.h"
#include "numeric/TypyPod.h"

namespace bls {

class Form {
 public:
  // Every control at its catalogue default.
  Form();

  const std::string& text(ControlId id) const;
  void setText(ControlId id, std::string text);
  // The text parsed by the tool's number convention (ParseNumber).
  TFloat number(ControlId id) const;

  bool checked(ControlId id) const;
  void setChecked(ControlId id, bool checked);

  int itemIndex(ControlId id) const;
  void setItemIndex(ControlId id, int index);

  // Scroll bars and the track bar. setPosition clamps to the control's range
  // and raises no event (the event layer does that).
  int position(ControlId id) const;
  void setPosition(ControlId id, int position);

 private:
  struct State {
    std::string text;
    bool checked = false;
    int itemIndex = -1;
    int position = 0;
  };
  std::vector<State> states_;
};

}  // namespace bls
