// What a user action on a control (or a position written from code) does:
// store the new state in the form, then raise the control's event.
#include "events/FormEvents.h"

namespace bls {

void FormEvents::setPosition(ControlId control, int position) {
  const int before = ws_.form.position(control);
  ws_.form.setPosition(control, position);
  // Like the platform's scroll bars: writing the position it already has
  // raises no change event.
  if (ws_.form.position(control) == before) return;
  switch (control) {
    case ControlId::ScrollBar1:
      ScrollBar1Change();
      break;
    case ControlId::ScrollBar2:
      ScrollBar2Change();
      break;
    case ControlId::ScrollBar3:
      ScrollBar3Change();
      break;
    case ControlId::ScrollBar4:
      ScrollBar4Change();
      break;
    case ControlId::ScrollBar5:
      ScrollBar5Change();
      break;
    case ControlId::ScrollBar6:
      ScrollBar6Change();
      break;
    case ControlId::ScrollBar9:
      ScrollBar9Change();
      break;
    case ControlId::ScrollBar10:
      ScrollBar10Change();
      break;
    case ControlId::TrackBar1:
      TrackBar1Change();
      break;
    default:
      break;
  }
}

void FormEvents::selectItem(ControlId radioGroup, int index) {
  const int before = ws_.form.itemIndex(radioGroup);
  ws_.form.setItemIndex(radioGroup, index);
  if (ws_.form.itemIndex(radioGroup) == before) return;
  if (radioGroup == ControlId::RadioGroup3) RadioGroup3Click();
  if (radioGroup == ControlId::RadioGroup4) RadioGroup4Click();
}

void FormEvents::toggle(ControlId checkBox, bool checked) {
  ws_.form.setChecked(checkBox, checked);
  if (checkBox == ControlId::CheckBox25) CheckBox25Click();
  if (checkBox == ControlId::CheckBox26) CheckBox26Click();
  if (checkBox == ControlId::CheckBox27) CheckBox27Click();
}

void FormEvents::click(ControlId button) {
  switch (button) {
    case ControlId::Button1:
      Button1Click();
      break;
    case ControlId::Button2:
      Button2Click();
      break;
    case ControlId::Button4:
      Button4Click();
      break;
    case ControlId::Button5:
      Button5Click();
      break;
    case ControlId::Button6:
      Button6Click();
      break;
    case ControlId::Button7:
      Button7Click();
      break;
    case ControlId::Button8:
      Button8Click();
      break;
    default:
      break;
  }
}

}  // namespace bls
