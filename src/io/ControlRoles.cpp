/*
 * Sorts each control into input, display or neither, using its kind and the catalogue's display
 * mark. It builds each list once by scanning ids 0 to kControlCount - 1, so both lists come out in
 * ControlId order.
 */
#include "io/ControlRoles.h"

#include "form/Catalogue.h"

namespace bls {

namespace {

bool IsEdit(ControlId id) { return KindOf(id) == ControlKind::Edit || KindOf(id) == ControlKind::MaskEdit; }

bool MarkedDisplay(ControlId id) { return Catalogue().at(static_cast<std::size_t>(Index(id))).display; }

// Takes a plain function pointer, so only captureless predicates such as IsInputControl can be
// passed.
std::vector<ControlId> ControlsWhere(bool (*keep)(ControlId)) {
  std::vector<ControlId> ids;
  for (int i = 0; i < kControlCount; ++i) {
    if (keep(static_cast<ControlId>(i))) ids.push_back(static_cast<ControlId>(i));
  }
  return ids;
}

}  // namespace

bool IsInputControl(ControlId id) {
  switch (KindOf(id)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
      // An edit is an input exactly when it is not marked display, so no edit is both an input and
      // a display.
      return !MarkedDisplay(id);
    case ControlKind::CheckBox:
    case ControlKind::RadioGroup:
    case ControlKind::ScrollBar:
    case ControlKind::TrackBar:
      return true;
    default:
      return false;
  }
}

bool IsDisplayControl(ControlId id) { return IsEdit(id) && MarkedDisplay(id); }

const std::vector<ControlId>& InputControls() {
  // A function-local static, built on the first call and shared by every later call.
  static const std::vector<ControlId> ids = ControlsWhere(IsInputControl);
  return ids;
}

const std::vector<ControlId>& DisplayControls() {
  static const std::vector<ControlId> ids = ControlsWhere(IsDisplayControl);
  return ids;
}

}  // namespace bls
