// Identities of the main window's named controls.
#pragma once

#include <optional>
#include <string_view>

namespace bls {

enum class ControlKind {
  Edit,
  MaskEdit,
  CheckBox,
  RadioGroup,
  ScrollBar,
  TrackBar,
  Button,
  Label,
  Bevel,
  Panel,
  Shape,
  GroupBox,
};

// Each BLS_CONTROL entry of ControlList.def becomes one enumerator in list order, so a control's
// value is its row in that list, and Count, after the last one, gives the number of controls.
enum class ControlId : int {
#define BLS_CONTROL(name, kind) name,
#include "form/ControlList.def"
#undef BLS_CONTROL
  Count
};

inline constexpr int kControlCount = static_cast<int>(ControlId::Count);

// The index selects a control's slot in the per-control name, kind and state arrays.
inline constexpr int Index(ControlId id) { return static_cast<int>(id); }

// "Edit180", "ScrollBar5", ...
const char* ControlName(ControlId id);
ControlKind KindOf(ControlId id);
std::optional<ControlId> ControlByName(std::string_view name);

}  // namespace bls
