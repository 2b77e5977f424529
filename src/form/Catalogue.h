// The control catalogue: every control of the main window with its kind,
// parent group, geometry, default text or state, colours and font. Written once
// as data; the window builds its widgets from it and the core its default Form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/Colors.h"
#include "form/Controls.h"

namespace bls {

// Vertical scroll bars and the track bar have their minimum at the top.
enum class Orientation { Horizontal, Vertical };

struct ControlEntry {
  ControlId id{};
  // Group box the control sits in; its position is then relative to the
  // group box's client origin. Empty: a client position of the window.
  std::optional<ControlId> parent;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Edits: default text. Buttons, check boxes, group boxes, radio groups,
  // labels: caption.
  std::string text;
  // Radio groups.
  std::vector<std::string> items;
  int columns = 1;
  int itemIndex = -1;
  // Check boxes.
  bool checked = false;
  // Scroll bars and the track bar.
  int minimum = 0;
  int maximum = 0;
  int position = 0;
  Orientation orientation = Orientation::Horizontal;
  // Look.
  Rgb background = clSilver;
  Rgb fontColor = clWindowText;
  int fontPixelHeight = 11;
  bool bold = false;
  bool borderless = false;
  bool readOnly = false;
  // Edits that show what operations compute (constants, bulk velocities,
  // range labels, read-outs, tick and map labels, the blank masks): no
  // operation reads their text back, so they are no input of the tool.
  bool display = false;
  // Stacking among the window's widgets. -1: beneath every other control and
  // every static label (the blank masks around the map, which other controls
  // and the map labels overlap); +1: above the other controls (the swatches
  // on the ends of the track bar); 0: the rest, later in catalogue order on
  // top.
  int zOrder = 0;
};

// One entry per ControlId, in ControlId order: Catalogue()[Index(id)].id == id.
const std::vector<ControlEntry>& Catalogue();
const ControlEntry& EntryOf(ControlId id);

// Captions that are not named controls ("density", "v_min", "A1", "+/-", ...).
struct StaticLabel {
  std::optional<ControlId> parent;
  int left = 0;
  int top = 0;
  std::string text;
  int fontPixelHeight = 11;
  bool bold = false;
  Rgb color = clWindowText;
};
const std::vector<StaticLabel>& StaticLabels();

// Client rectangle of a control in window coordinates (group offsets added).
struct ClientRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
ClientRect ClientRectOf(ControlId id);

}  // namespace bls
