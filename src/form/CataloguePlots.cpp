// The two lower plots in client pixels: the dispersion plot (q.d across,
// velocity up) on the left, the det_g plot (velocity across) on the right,
// the controls between them, their range edits, tick labels, sliders and
// legends.
#include <array>

#include "form/CatalogueBuilder.h"

namespace bls::catalogue {

namespace {

using enum ControlId;

void AddDispersionPlot(Builder& b) {
  b.place(Bevel1, std::nullopt, {42, 401, 255, 265});
  // Range row above the plot, each edit after its caption (see the static
  // labels); narrower than 38 px so the row ends at the plot's right edge.
  b.dataEdit(Edit173, std::nullopt, {43, 376, 36, 21}, clSkyBlue, "3000");   // v_min, m/s
  b.dataEdit(Edit177, std::nullopt, {117, 376, 36, 21}, clSkyBlue, "6000");  // v_max, m/s
  b.dataEdit(Edit167, std::nullopt, {195, 376, 34, 21}, clSkyBlue, "0.7");   // qd_min
  b.dataEdit(Edit170, std::nullopt, {267, 376, 30, 21}, clSkyBlue, "1.45");  // qd_max
  // q.d ticks along the bottom edge, left to right.
  for (auto [id, left] :
       Line{{Edit186, 42}, {Edit194, 85}, {Edit195, 132}, {Edit196, 183}, {Edit197, 232}, {Edit187, 267}}) {
    b.labelEdit(id, {left, 669, 31, 16});
  }
  // Velocity ticks along the left edge, top (v_max) to bottom (v_min).
  for (auto [id, top] :
       Line{{Edit198, 400}, {Edit200, 446}, {Edit201, 499}, {Edit203, 553}, {Edit204, 605}, {Edit199, 650}}) {
    b.labelEdit(id, {1, top, 40, 16});
  }
  b.checkBox(CheckBox25, std::nullopt, {40, 701, 121, 17}, "Show bulk velocities", false);
  b.checkBox(CheckBox21, std::nullopt, {40, 719, 174, 17}, "Couple with Handy Mode sliders", false);
  b.swatch(Panel1, 191, 691, clLime);  // substrate bulk lines
  b.swatch(Panel2, 281, 691, clBlue);  // layer bulk lines
}

void AddControlsBetweenPlots(Builder& b) {
  std::vector<std::string> angles;
  for (int i = 1; i <= 14; ++i) angles.push_back("Angle_" + std::to_string(i));
  b.radioGroup(RadioGroup3, {299, 400, 77, 233}, "Angle of incid.", std::move(angles), 1, 4);
  b.checkBox(CheckBox26, std::nullopt, {299, 634, 77, 16}, "Show grids", false);
  b.checkBox(CheckBox22, std::nullopt, {299, 650, 77, 16}, "Couple figs.", true);
  b.button(Button4, std::nullopt, {300, 668, 77, 21}, "Disperssions");
  b.button(Button1, std::nullopt, {300, 691, 77, 21}, "Redraw");
  // Every mode of the current constants over both plots; off at start-up.
  b.checkBox(CheckBox27, std::nullopt, {299, 716, 84, 16}, "Mode branches", false);
  // The fit of the measured table, beside the plot it fits.
  b.button(Button9, std::nullopt, {216, 715, 62, 21}, "Fit...");
}

void AddDetGPlot(Builder& b) {
  b.place(Bevel3, std::nullopt, {449, 401, 414, 265});
  b.radioGroup(RadioGroup4, {299, 369, 192, 31}, "Vetical axis - det_g determinant values",
               {"Lg(Abs)", "Abs", "Real"}, 3, 0);
  // Axis limits (det_g magnitudes) in the row right of the mode selector.
  b.dataEdit(Edit184, std::nullopt, {530, 376, 58, 21}, clSkyBlue, "1.0E+55");  // Min_Lg
  b.dataEdit(Edit185, std::nullopt, {631, 376, 58, 21}, clSkyBlue, "1.0E+63");  // Max_Lg
  b.dataEdit(Edit164, std::nullopt, {716, 376, 58, 21}, clSkyBlue, "3.0E+54");  // Min
  b.dataEdit(Edit178, std::nullopt, {804, 376, 58, 21}, clSkyBlue, "4.0E62");   // Max
  b.slider(ScrollBar3, std::nullopt, {867, 401, 14, 250}, Orientation::Vertical, 1, 2000000, 1);
  b.slider(ScrollBar4, std::nullopt, {885, 401, 14, 250}, Orientation::Vertical, 1, 20000000, 1);
  // Velocity ticks along the bottom edge, v_min to v_max in eight steps.
  for (auto [id, left] : Line{{Edit202, 425},
                              {Edit212, 471},
                              {Edit213, 526},
                              {Edit214, 579},
                              {Edit215, 632},
                              {Edit216, 686},
                              {Edit217, 737},
                              {Edit230, 793},
                              {Edit208, 842}}) {
    b.labelEdit(id, {left, 667, 39, 16});
  }
  // det_g value ticks along the left edge, top (Max) to bottom (Min).
  for (auto [id, top] :
       Line{{Edit205, 401}, {Edit206, 447}, {Edit207, 499}, {Edit209, 554}, {Edit210, 605}}) {
    b.labelEdit(id, {380, top, 67, 16});
  }
  b.labelEdit(Edit211, {380, 650, 66, 16});
  b.label(Label7, {545, 689, 50, 13}, "max_det_g:");
  b.displayEdit(MaskEdit48, std::nullopt, {599, 685, 302, 21}, clSkyBlue);
  // Velocity range sliders, m/s: v_min, then v_max.
  b.slider(ScrollBar1, std::nullopt, {405, 707, 495, 12}, Orientation::Horizontal, 1, 3999, 3000);
  b.slider(ScrollBar2, std::nullopt, {405, 723, 495, 12}, Orientation::Horizontal, 4000, 20000, 6000);
  b.swatch(Panel8, 402, 691, clLime);  // substrate bulk velocity markers
  b.swatch(Panel9, 489, 691, clBlue);  // layer bulk velocity markers
  b.swatch(Panel12, 523, 691, clRed);  // measured-velocity marks
}

}  // namespace

void AddPlotControls(Builder& b) {
  AddDispersionPlot(b);
  AddControlsBetweenPlots(b);
  AddDetGPlot(b);
}

}  // namespace bls::catalogue
