// The four input groups: "Data" (substrate and laser), "Layer", the Handy Mode
// sliders and "Main Control". Positions are relative to the group box.
#include "form/CatalogueBuilder.h"

namespace bls::catalogue {

namespace {

using enum ControlId;

void AddDataGroup(Builder& b) {
  b.groupBox(GroupBox8, {4, 1, 563, 78}, "Data");
  const auto g = GroupBox8;
  b.dataEdit(Edit4, g, {32, 36, 35, 21}, clSkyBlue, "532");  // laser line, nm
  b.dataEdit(Edit1, g, {163, 24, 41, 21}, clLime, "3970");   // substrate density, kg/m^3
  b.dataEdit(Edit5, g, {205, 24, 41, 21}, clAqua, "10778");  // layer density, kg/m^3
  b.dataEdit(Edit6, g, {205, 48, 41, 21}, clAqua, "59");     // layer thickness, nm
  // Substrate constants in GPa: starting column, then modified column. The
  // rows are 17 px apart, so the 21-px edits overlap by design.
  b.dataEdit(Edit174, g, {359, 20, 38, 21}, clLime, "496");
  b.dataEdit(Edit175, g, {359, 37, 38, 21}, clLime, "168");
  b.dataEdit(Edit176, g, {359, 54, 38, 21}, clLime, "148");
  b.displayEdit(Edit189, g, {400, 20, 38, 21}, clLime);
  b.displayEdit(Edit190, g, {400, 37, 38, 21}, clLime);
  b.displayEdit(Edit193, g, {400, 54, 38, 21}, clLime);
  // Substrate bulk velocities, m/s.
  b.displayEdit(Edit191, g, {504, 22, 39, 21}, clLime);
  b.displayEdit(Edit192, g, {504, 50, 39, 21}, clLime);
}

void AddLayerGroup(Builder& b) {
  b.groupBox(GroupBox1, {567, 1, 265, 78}, "Layer");
  const auto g = GroupBox1;
  // Layer constants in GPa: starting column, then modified column.
  b.dataEdit(Edit165, g, {41, 20, 40, 21}, clAqua, "440");
  b.dataEdit(Edit166, g, {41, 37, 40, 21}, clAqua, "221");
  b.displayEdit(MaskEdit23, g, {41, 54, 40, 21}, clAqua);
  b.displayEdit(MaskEdit2, g, {84, 20, 40, 21}, clAqua);
  b.displayEdit(MaskEdit3, g, {84, 37, 40, 21}, clAqua);
  b.displayEdit(MaskEdit4, g, {84, 54, 40, 21}, clAqua);
  // Layer bulk velocities, m/s; replaced at the first redraw.
  b.displayEdit(MaskEdit1, g, {140, 23, 36, 21}, clAqua, "6542");
  b.displayEdit(MaskEdit12, g, {140, 50, 36, 21}, clAqua, "3556");
}

void AddHandyModeGroup(Builder& b) {
  b.groupBox(GroupBox5, {440, 79, 208, 290}, "Handy Mode - modyfied c_ij values (GPa)");
  const auto g = GroupBox5;
  // Lock boxes: a checked box keeps its slider off centre.
  for (auto [id, left] : Line{{CheckBox23, 11}, {CheckBox24, 74}, {CheckBox9, 119}, {CheckBox10, 182}}) {
    b.checkBox(id, g, {left, 14, 15, 17}, "", false).background = clMoneyGreen;
  }
  // Range labels: 1.4 x start above each slider, 0.6 x start below it.
  b.displayEdit(MaskEdit13, g, {10, 31, 40, 21}, clLime);
  b.displayEdit(MaskEdit28, g, {50, 31, 40, 21}, clLime);
  b.displayEdit(MaskEdit30, g, {10, 261, 40, 21}, clLime);
  b.displayEdit(MaskEdit32, g, {50, 261, 40, 21}, clLime);
  b.displayEdit(MaskEdit15, g, {119, 31, 40, 21}, clAqua);
  b.displayEdit(MaskEdit16, g, {159, 31, 40, 21}, clAqua);
  b.displayEdit(MaskEdit17, g, {119, 262, 40, 21}, clAqua);
  b.displayEdit(MaskEdit18, g, {159, 262, 40, 21}, clAqua);
  // One of the 1500 steps moves a constant by 0.4/750 of its starting value.
  b.slider(ScrollBar5, g, {17, 52, 25, 199}, Orientation::Vertical, -750, 750, 0);
  b.slider(ScrollBar6, g, {56, 52, 25, 199}, Orientation::Vertical, -750, 750, 0);
  b.slider(ScrollBar9, g, {126, 51, 25, 199}, Orientation::Vertical, -750, 750, 0);
  b.slider(ScrollBar10, g, {164, 51, 25, 199}, Orientation::Vertical, -750, 750, 0);
}

void AddMainControlGroup(Builder& b) {
  b.groupBox(GroupBox9, {903, 376, 115, 361}, "Main Control");
  const auto g = GroupBox9;
  b.button(Button6, g, {11, 25, 93, 23}, "Cij correlations");
  // What "Cij correlations" paints: the g correlator (unchecked) or delta
  // chi2 of the measured table; in the gap under the button it changes.
  b.checkBox(CheckBox30, g, {11, 48, 93, 15}, "Δχ² map", false);
  b.button(Button5, g, {11, 63, 93, 24}, "Take starting data");
  b.button(Button7, g, {11, 90, 93, 23}, "det_g").fontPixelHeight = 15;
  b.button(Button8, g, {11, 128, 93, 24}, "modyfied->starting");
  b.button(Button2, g, {11, 332, 93, 21}, "Exit");
  b.dataEdit(Edit179, g, {63, 164, 38, 21}, clSkyBlue, "20");    // v_step, m/s
  b.dataEdit(Edit180, g, {63, 184, 38, 21}, clSkyBlue, "3000");  // v_min, m/s
  b.dataEdit(Edit181, g, {63, 204, 38, 21}, clSkyBlue, "6000");  // v_max, m/s
  b.dataEdit(Edit182, g, {64, 230, 38, 21}, clSkyBlue, "25.0");  // zero_sens.
  b.dataEdit(Edit183, g, {64, 250, 38, 21}, clSkyBlue, "0");     // bulk_separ.
  b.dataEdit(Edit188, g, {64, 270, 38, 21}, clSkyBlue, "2");     // theta_step
}

}  // namespace

void AddInputGroups(Builder& b) {
  AddDataGroup(b);
  AddLayerGroup(b);
  AddHandyModeGroup(b);
  AddMainControlGroup(b);
}

}  // namespace bls::catalogue
