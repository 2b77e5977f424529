// Captions that are not named controls. Inside a group box a position is
// relative to the group box, elsewhere it is a client position.
#include <array>
#include <string>
#include <vector>

#include "form/Catalogue.h"

namespace bls {

namespace {

// Appends instead of operator+: g++ 12 at -O3 reports a false -Wrestrict on
// "literal" + std::to_string(n).
std::string Numbered(const char* prefix, int n) {
  std::string text(prefix);
  text.append(std::to_string(n));
  return text;
}

using enum ControlId;

constexpr std::array kIncludeBoxes = {CheckBox1,  CheckBox2,  CheckBox3,  CheckBox4,  CheckBox5,
                                      CheckBox6,  CheckBox7,  CheckBox8,  CheckBox15, CheckBox16,
                                      CheckBox17, CheckBox18, CheckBox19, CheckBox20};

// The table's labels use a smaller font to fit the gaps between its edits.
constexpr int kSmallFont = 8;

void AddGroupCaptions(std::vector<StaticLabel>& labels) {
  const auto add = [&](ControlId group, int left, int top, const char* text) {
    labels.push_back({group, left, top, text});
  };
  add(GroupBox8, 159, 10, "Substrate");
  add(GroupBox8, 212, 10, "Layer");
  add(GroupBox8, 126, 26, "density");
  add(GroupBox8, 133, 51, "thickness (nm)");
  add(GroupBox8, 34, 22, "Laser line");
  add(GroupBox8, 69, 39, "(nm)");
  add(GroupBox8, 438, 23, "c11_sub");
  add(GroupBox8, 438, 40, "c12_sub");
  add(GroupBox8, 438, 58, "c44_sub");
  add(GroupBox8, 489, 25, "vL");
  add(GroupBox8, 488, 53, "vT");
  add(GroupBox8, 359, 7, "starting");
  add(GroupBox8, 398, 7, "modyfied (GPa)");

  add(GroupBox1, 20, 22, "c11");
  add(GroupBox1, 20, 40, "c12");
  add(GroupBox1, 20, 58, "c44");
  add(GroupBox1, 42, 7, "starting");
  add(GroupBox1, 83, 7, "modyfied (GPa)");
  add(GroupBox1, 127, 25, "vL");
  add(GroupBox1, 126, 54, "vT");

  add(GroupBox5, 27, 15, "Substrate");
  add(GroupBox5, 23, 250, "c11");
  add(GroupBox5, 58, 250, "c12");
  add(GroupBox5, 141, 15, "Layer");
  add(GroupBox5, 131, 250, "c11");
  add(GroupBox5, 166, 250, "c12");

  add(GroupBox9, 29, 166, "v_step");
  add(GroupBox9, 33, 186, "v_min");
  add(GroupBox9, 30, 205, "v_max");
  add(GroupBox9, 11, 233, "zero_sens.");
  add(GroupBox9, 9, 252, "bulk_separ.");
  add(GroupBox9, 12, 272, "theta_step");
}

void AddTableLabels(std::vector<StaticLabel>& labels) {
  const auto add = [&](ControlId group, int left, int top, std::string text) {
    labels.push_back({group, left, top, std::move(text), kSmallFont});
  };
  for (int block = 0; block < 2; ++block) {
    const int dy = 138 * block;
    add(GroupBox4, 4, 19 + dy, "Angle");
    add(GroupBox4, 11, 43 + dy, "R");
    for (int s = 1; s <= 4; ++s) add(GroupBox4, 7, 43 + 22 * s + dy, Numbered("S_", s));
    for (int k = 0; k < 7; ++k) {
      const int column = 7 * block + k + 1;
      // Column names stand in the gap left of the include box and end at
      // it; a two-digit name is 4 px wider and shares the gap with the
      // "+/-" of the column before.
      const int includeLeft = EntryOf(kIncludeBoxes[static_cast<std::size_t>(column - 1)]).left;
      add(GroupBox4, includeLeft - (column < 10 ? 10 : 14), 18 + dy, Numbered("A", column));
      // The frequency and uncertainty edits of a row touch, so the "+/-"
      // stands once per column, in the angle row right of the angle edit,
      // above the uncertainties.
      add(GroupBox4, 67 + 58 * k, 19 + dy, "+/-");
    }
  }
  // Legend of the row names. The table fills its group, so the legend sits in
  // the free space of "Main Control" above "Exit", in two columns.
  add(GroupBox9, 4, 293, "Angle of incidence");
  add(GroupBox9, 4, 305, "Rayleigh");
  add(GroupBox9, 4, 317, "Sezawa_1");
  add(GroupBox9, 66, 293, "Sezawa_2");
  add(GroupBox9, 66, 305, "Sezawa_3");
  add(GroupBox9, 66, 317, "Sezawa_4");
}

void AddPlotLabels(std::vector<StaticLabel>& labels) {
  const auto add = [&](int left, int top, const char* text) {
    labels.push_back({std::nullopt, left, top, text});
  };
  // Captions of the range edits in the row above the plots.
  add(14, 379, "v_min");
  add(83, 379, "v_max");
  add(160, 379, "qd_min");
  add(232, 379, "qd_max");
  add(496, 379, "Min_Lg");
  add(594, 379, "Max_Lg");
  add(697, 379, "Min");
  add(782, 379, "Max");
  // Velocity range sliders below the det_g plot.
  add(383, 705, "Min");
  add(383, 721, "Max");
  // Fine scale factor beside the map.
  add(994, 303, "fine");
  add(990, 314, "factor");
  // Legends of the swatches below the plots.
  add(172, 689, "sub");
  add(210, 690, "bulk layer data");
  add(383, 689, "sub");
  add(418, 690, "bulk layer data");
  add(504, 689, "exp");
}

}  // namespace

const std::vector<StaticLabel>& StaticLabels() {
  static const std::vector<StaticLabel> labels = [] {
    std::vector<StaticLabel> all;
    AddGroupCaptions(all);
    AddTableLabels(all);
    AddPlotLabels(all);
    return all;
  }();
  return labels;
}

}  // namespace bls
