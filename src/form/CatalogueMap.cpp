// The correlation map with its selectors, labels and masks, the fine scale
// factor, the g correlator read-outs and the title badge, in client pixels.
#include <array>

#include "form/CatalogueBuilder.h"

namespace bls::catalogue {

namespace {

using enum ControlId;

const std::vector<std::string> kConstants = {"c11_S", "c12_S", "c11_L", "c12_L"};

void AddMap(Builder& b) {
  b.place(Bevel2, std::nullopt, {757, 80, 224, 224});
  b.radioGroup(RadioGroup2, {648, 79, 80, 248}, "Correlation y", kConstants, 1, 1);
  b.radioGroup(RadioGroup5, {648, 327, 79, 42}, "Resolution", {"S", "L", "M", "XL"}, 2, 0);
  b.radioGroup(RadioGroup1, {727, 327, 291, 42}, "Correlation x", kConstants, 4, 0);
  // Six ticks per axis, 40 px apart: x labels left to right under the map,
  // y labels bottom to top in the strip left of it. A wider pitch or label
  // would run the last x label into the "fine" and "factor" captions, or the
  // top y label above the map.
  constexpr std::array xLabels{Edit224, Edit225, Edit226, Edit227, Edit228, Edit229};
  constexpr std::array yLabels{Edit223, Edit222, Edit221, Edit220, Edit219, Edit218};
  for (int k = 0; k < 6; ++k) {
    b.labelEdit(xLabels[static_cast<std::size_t>(k)], {757 + 40 * k, 310, 32, 16});
    b.labelEdit(yLabels[static_cast<std::size_t>(k)], {728, 288 - 40 * k, 28, 16});
  }
  // Map cells grow right and down from their points and overflow the map
  // area; these blank strips lie over the overflow (the map is drawn on the
  // window, beneath every control) and beneath every other control.
  b.mask(Edit235, {728, 77, 27, 230});   // left of the map
  b.mask(Edit234, {983, 76, 14, 229});   // right of the map
  b.mask(Edit233, {755, 305, 229, 18});  // below the map
  b.mask(Edit232, {755, 78, 228, 2});    // above the map, where no cell reaches
  // Fine scale factor of the g correlator (1 at the top, no tick marks): the
  // bottom end, red swatch, divides g the most and turns the map red.
  b.dataEdit(Edit231, std::nullopt, {987, 80, 28, 21}, clSkyBlue, "10");
  b.slider(TrackBar1, std::nullopt, {991, 104, 24, 197}, Orientation::Vertical, 1, 1000, 10);
  b.swatch(Panel7, 998, 101, clFuchsia, 1);
  b.swatch(Panel6, 998, 293, clRed, 1);
}

void AddReadOutsAndBadge(Builder& b) {
  // A black rounded rectangle (the only shape of the window).
  b.place(Shape1, std::nullopt, {835, 6, 179, 38}).background = clBlack;
  ControlEntry& name = b.label(Label92, {858, 17, 58, 16}, "MURAXO");
  name.background = clBlack;
  name.fontColor = clLime;
  name.fontPixelHeight = 13;
  name.bold = true;
  ControlEntry& version = b.label(Label94, {935, 18, 52, 13}, "ver. 1.0_SL");
  version.background = clBlack;
  version.fontColor = clLime;
  b.label(Label78, {849, 45, 47, 13}, "g correlator");
  b.displayEdit(MaskEdit41, std::nullopt, {832, 59, 88, 21}, clSkyBlue);
  b.label(Label14, {921, 45, 81, 13}, "coarse scale factor");
  b.dataEdit(MaskEdit5, std::nullopt, {918, 59, 97, 21}, clSkyBlue, "1.0E+61");
}

}  // namespace

void AddMapAndBadge(Builder& b) {
  AddMap(b);
  AddReadOutsAndBadge(b);
}

}  // namespace bls::catalogue
