/*
 * Builds the control catalogue once. The Builder starts with one default entry per ControlId, and
 * the Add helpers fill each entry through place(). place() refuses to place a control twice, and
 * finish() refuses any control left unplaced before it hands the vector over. Catalogue() keeps
 * the result in a function-local static, so the first call builds it and later calls return the
 * same vector. EntryOf and ClientRectOf look entries up by index, and ClientRectOf turns
 * group-relative positions into window positions.
 */
#include "form/Catalogue.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "form/CatalogueBuilder.h"

namespace bls {

namespace catalogue {

// Every slot starts as a default entry carrying its own id, so entries_ can be indexed by
// Index(id) before anything is placed.
Builder::Builder() : entries_(kControlCount), placed_(kControlCount, false) {
  for (int i = 0; i < kControlCount; ++i)
    entries_[static_cast<std::size_t>(i)].id = static_cast<ControlId>(i);
}

ControlEntry& Builder::place(ControlId id, std::optional<ControlId> parent, Box box) {
  const auto i = static_cast<std::size_t>(Index(id));
  // Placing a control a second time throws instead of quietly overwriting the earlier geometry.
  if (placed_[i]) throw std::logic_error(std::string("control placed twice: ") + ControlName(id));
  placed_[i] = true;
  // The returned reference stays valid while building because entries_ never grows after
  // construction. Callers can therefore chain field changes such as .background onto it.
  ControlEntry& s = entries_[i];
  s.parent = parent;
  s.left = box.left;
  s.top = box.top;
  s.width = box.width;
  s.height = box.height;
  return s;
}

ControlEntry& Builder::groupBox(ControlId id, Box box, std::string caption) {
  ControlEntry& s = place(id, std::nullopt, box);
  s.text = std::move(caption);
  return s;
}

ControlEntry& Builder::dataEdit(ControlId id, std::optional<ControlId> parent, Box box, Rgb font,
                                std::string text) {
  ControlEntry& s = place(id, parent, box);
  s.text = std::move(text);
  s.background = clBlack;
  s.fontColor = font;
  return s;
}

ControlEntry& Builder::displayEdit(ControlId id, std::optional<ControlId> parent, Box box, Rgb font,
                                   std::string text) {
  // Delegates to dataEdit, so a display edit gets the same black background and font colour and
  // then adds the display flag.
  ControlEntry& s = dataEdit(id, parent, box, font, std::move(text));
  s.display = true;
  return s;
}

ControlEntry& Builder::labelEdit(ControlId id, Box box) {
  ControlEntry& s = place(id, std::nullopt, box);
  s.bold = true;
  s.borderless = true;
  s.display = true;
  return s;
}

ControlEntry& Builder::mask(ControlId id, Box box) {
  ControlEntry& s = place(id, std::nullopt, box);
  s.borderless = true;
  s.display = true;
  s.zOrder = -1;
  return s;
}

ControlEntry& Builder::button(ControlId id, std::optional<ControlId> parent, Box box, std::string caption) {
  ControlEntry& s = place(id, parent, box);
  s.text = std::move(caption);
  return s;
}

ControlEntry& Builder::checkBox(ControlId id, std::optional<ControlId> parent, Box box, std::string caption,
                                bool checked) {
  ControlEntry& s = place(id, parent, box);
  s.text = std::move(caption);
  s.checked = checked;
  return s;
}

ControlEntry& Builder::radioGroup(ControlId id, Box box, std::string caption, std::vector<std::string> items,
                                  int columns, int itemIndex) {
  ControlEntry& s = place(id, std::nullopt, box);
  s.text = std::move(caption);
  s.items = std::move(items);
  s.columns = columns;
  s.itemIndex = itemIndex;
  return s;
}

ControlEntry& Builder::slider(ControlId id, std::optional<ControlId> parent, Box box, Orientation orientation,
                              int minimum, int maximum, int position) {
  ControlEntry& s = place(id, parent, box);
  s.orientation = orientation;
  s.minimum = minimum;
  s.maximum = maximum;
  s.position = position;
  return s;
}

ControlEntry& Builder::label(ControlId id, Box box, std::string caption) {
  ControlEntry& s = place(id, std::nullopt, box);
  s.text = std::move(caption);
  return s;
}

ControlEntry& Builder::swatch(ControlId id, int left, int top, Rgb color, int zOrder) {
  ControlEntry& s = place(id, std::nullopt, {left, top, 12, 11});
  s.background = color;
  s.zOrder = zOrder;
  return s;
}

// The rvalue qualifier means finish() can only be called on a builder being given up, since it
// moves the entries out and leaves the builder empty.
std::vector<ControlEntry> Builder::finish() && {
  for (int i = 0; i < kControlCount; ++i) {
    if (!placed_[static_cast<std::size_t>(i)])
      throw std::logic_error(std::string("control not placed: ") + ControlName(static_cast<ControlId>(i)));
  }
  return std::move(entries_);
}

}  // namespace catalogue

const std::vector<ControlEntry>& Catalogue() {
  // The static is initialised once, and that initialisation is thread-safe. If the build throws,
  // the static stays uninitialised and the next call tries again.
  static const std::vector<ControlEntry> entries = [] {
    catalogue::Builder b;
    catalogue::AddInputGroups(b);
    catalogue::AddExperimentalTable(b);
    catalogue::AddPlotControls(b);
    catalogue::AddMapAndBadge(b);
    // The std::move is required because finish() is rvalue-qualified.
    return std::move(b).finish();
  }();
  return entries;
}

// at() throws std::out_of_range for an index past the catalogue instead of reading beyond it.
const ControlEntry& EntryOf(ControlId id) { return Catalogue().at(static_cast<std::size_t>(Index(id))); }

ClientRect ClientRectOf(ControlId id) {
  const ControlEntry& s = EntryOf(id);
  ClientRect r{s.left, s.top, s.width, s.height};
  // Group boxes are not nested, so one level of offset is all there is.
  if (s.parent) {
    const ControlEntry& group = EntryOf(*s.parent);
    r.left += group.left;
    r.top += group.top;
  }
  return r;
}

}  // namespace bls
