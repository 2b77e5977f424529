// The value of one input control as a user sets it, and the rules for it: an
// edit takes any text; a check box is checked or not; a radio group takes an
// item index from 0; a scroll bar or the track bar a position in its range.
// The project file and `--control NAME=VALUE` share these rules.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "form/Form.h"

namespace bls {

struct ControlSetting {
  ControlId id{};
  // Edit: its text. Check box: checked. Radio group: item index.
  // Scroll bar, track bar: position.
  std::variant<std::string, bool, int> value;
};

// Stores the value as a user would type or click it, without raising any
// event. The setting must be valid for its control (the functions below
// only make valid ones).
void ApplyControlSetting(const ControlSetting& setting, Form& form);

// The current value of an input control.
ControlSetting CurrentSetting(const Form& form, ControlId id);

// Why a control cannot be set at all (unknown name, a display, a button,
// ...); empty for an input. `name` as the window calls the control.
std::string NotAnInputReason(std::string_view name);

// Why `value` is no item index or position of the radio group, scroll bar or
// track bar `id`; empty when it is one.
std::string IntegerProblem(ControlId id, long long value);

// Why an edit cannot hold `text`; empty when it can. Texts are UTF-8: a
// project file must be able to write them.
std::string TextProblem(std::string_view text);

// `--control NAME=VALUE`: the control by its window name and its value as
// text: an edit's text as it is; 0 or 1 for a check box; a whole number for
// an item index or a position. Throws IoError (file "--control", field the
// name) for a missing "=", an unknown name, a control that a user cannot set
// (a display, a button, ...) or a value its control cannot take.
ControlSetting ParseControlArgument(std::string_view nameEqualsValue);

}  // namespace bls
