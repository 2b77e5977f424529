// Internal: the helpers with which the catalogue sources write their entries,
// one per kind of control, so that each entry is one line of data.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "form/Catalogue.h"

namespace bls::catalogue {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A control and one coordinate, for rows and columns of like controls.
struct At {
  ControlId id;
  int position;
};
using Line = std::initializer_list<At>;

class Builder {
 public:
  Builder();

  // Every entry starts from the window's defaults (silver background, black
  // 11-pixel font) at the given place.
  ControlEntry& place(ControlId id, std::optional<ControlId> parent, Box box);

  ControlEntry& groupBox(ControlId id, Box box, std::string caption);
  // An input or display edit: black background, coloured font.
  ControlEntry& dataEdit(ControlId id, std::optional<ControlId> parent, Box box, Rgb font,
                         std::string text = {});
  // A data edit that operations write and never read.
  ControlEntry& displayEdit(ControlId id, std::optional<ControlId> parent, Box box, Rgb font,
                            std::string text = {});
  // A tick or map label: borderless silver edit, bold 11-pixel font.
  ControlEntry& labelEdit(ControlId id, Box box);
  // A blank borderless silver edit beneath everything else.
  ControlEntry& mask(ControlId id, Box box);
  ControlEntry& button(ControlId id, std::optional<ControlId> parent, Box box, std::string caption);
  ControlEntry& checkBox(ControlId id, std::optional<ControlId> parent, Box box, std::string caption,
                         bool checked);
  ControlEntry& radioGroup(ControlId id, Box box, std::string caption, std::vector<std::string> items,
                           int columns, int itemIndex);
  ControlEntry& slider(ControlId id, std::optional<ControlId> parent, Box box, Orientation orientation,
                       int minimum, int maximum, int position);
  // A caption control sized to its text.
  ControlEntry& label(ControlId id, Box box, std::string caption);
  // A 12 x 11 colour swatch.
  ControlEntry& swatch(ControlId id, int left, int top, Rgb color, int zOrder = 0);

  std::vector<ControlEntry> finish() &&;

 private:
  std::vector<ControlEntry> entries_;
  std::vector<bool> placed_;
};

// The parts of the window, each in its own source.
void AddInputGroups(Builder& b);        // "Data", "Layer", Handy Mode, "Main Control"
void AddExperimentalTable(Builder& b);  // the measured data table
void AddPlotControls(Builder& b);       // both plots, their ranges, sliders and legends
void AddMapAndBadge(Builder& b);        // the correlation map, read-outs and title badge

}  // namespace bls::catalogue
