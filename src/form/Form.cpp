/*
 * Keeps one value record per control and reads or writes it by the control's index. The
 * constructor copies entry i of Catalogue() into slot i, so it relies on the catalogue listing
 * controls in ControlId order. Every accessor uses at(), so an id outside the table throws
 * std::out_of_range.
 */
#include "form/Form.h"

#include <algorithm>

#include "form/Catalogue.h"

namespace bls {

Form::Form() {
  states_.reserve(kControlCount);
  for (const ControlEntry& entry : Catalogue()) {
    states_.push_back({entry.text, entry.checked, entry.itemIndex, entry.position});
  }
}

const std::string& Form::text(ControlId id) const { return states_.at(Index(id)).text; }

void Form::setText(ControlId id, std::string text) { states_.at(Index(id)).text = std::move(text); }

TFloat Form::number(ControlId id) const { return ParseNumber(text(id)); }

bool Form::checked(ControlId id) const { return states_.at(Index(id)).checked; }

void Form::setChecked(ControlId id, bool checked) { states_.at(Index(id)).checked = checked; }

int Form::itemIndex(ControlId id) const { return states_.at(Index(id)).itemIndex; }

void Form::setItemIndex(ControlId id, int index) { states_.at(Index(id)).itemIndex = index; }

int Form::position(ControlId id) const { return states_.at(Index(id)).position; }

void Form::setPosition(ControlId id, int position) {
  // A control without a range (not a slider) has minimum = maximum = 0 and so
  // keeps position 0.
  const ControlEntry& entry = EntryOf(id);
  // For a slider with range 0 ... 100, setPosition(150) stores 100 and setPosition(-5) stores 0.
  states_.at(Index(id)).position = std::clamp(position, entry.minimum, entry.maximum);
}

}  // namespace bls
