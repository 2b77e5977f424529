/*
 * Checks the static catalogue of the window's controls against fixed expectations: id order and
 * sizes, parent links, starting texts, captions, radio group items, slider ranges, check states,
 * colours, fonts and stacking order. Each test reads the catalogue through Catalogue() or
 * EntryOf() and compares it with literal tables, so a change to a control's layout or defaults has
 * to be made in both places. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "form/Catalogue.h"

namespace bls::test {
namespace {

using enum ControlId;

// Entry i must carry the id whose numeric value is i, so the position in the vector and the enum
// value agree. A missing or duplicated control shifts every later entry and fails here, as does
// any control with zero width or height.
TEST(Catalogue, HoldsEveryControlOnceInIdOrder) {
  const auto& entries = Catalogue();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kControlCount));
  for (int i = 0; i < kControlCount; ++i) {
    const ControlEntry& s = entries[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.id, static_cast<ControlId>(i));
    EXPECT_GT(s.width, 0) << ControlName(s.id);
    EXPECT_GT(s.height, 0) << ControlName(s.id);
  }
}

// Only entries that have a parent are checked. The parent must be a group box, and the child may
// be neither a group box nor a radio group, so containers are never nested.
TEST(Catalogue, OnlyGroupBoxesAreParents) {
  for (const ControlEntry& s : Catalogue()) {
    if (!s.parent) continue;
    EXPECT_EQ(KindOf(*s.parent), ControlKind::GroupBox) << ControlName(s.id);
    EXPECT_NE(KindOf(s.id), ControlKind::GroupBox) << ControlName(s.id);
    EXPECT_NE(KindOf(s.id), ControlKind::RadioGroup) << ControlName(s.id);
  }
}

// Every edit or masked edit that has a text at start, with that text. All
// others start empty.
const std::map<ControlId, std::string> kDefaultTexts = {
    // "Data", "Layer" and "Main Control"
    {Edit4, "532"},
    {Edit1, "3970"},
    {Edit5, "10778"},
    {Edit6, "59"},
    {Edit174, "496"},
    {Edit175, "168"},
    {Edit176, "148"},
    {Edit165, "440"},
    {Edit166, "221"},
    {MaskEdit1, "6542"},
    {MaskEdit12, "3556"},
    {Edit179, "20"},
    {Edit180, "3000"},
    {Edit181, "6000"},
    {Edit182, "25.0"},
    {Edit183, "0"},
    {Edit188, "2"},
    // plot ranges and bounds, scale factors
    {Edit173, "3000"},
    {Edit177, "6000"},
    {Edit167, "0.7"},
    {Edit170, "1.45"},
    {Edit184, "1.0E+55"},
    {Edit185, "1.0E+63"},
    {Edit164, "3.0E+54"},
    {Edit178, "4.0E62"},
    {Edit231, "10"},
    {MaskEdit5, "1.0E+61"},
    // experimental table: angle, R f, R df, S_1 f, S_1 df of A1..A9
    {Edit15, "40"},
    {Edit2, "9.3"},
    {Edit10, "0.2"},
    {Edit3, "12.5"},
    {Edit11, "0.3"},
    {Edit27, "45"},
    {Edit28, "9.8"},
    {Edit29, "0.2"},
    {Edit30, "13.2"},
    {Edit31, "0.3"},
    {Edit49, "50"},
    {Edit50, "10.7"},
    {Edit51, "0.2"},
    {Edit52, "13.8"},
    {Edit53, "0.3"},
    {Edit71, "55"},
    {Edit72, "11.3"},
    {Edit73, "0.2"},
    {Edit74, "14.2"},
    {Edit75, "0.3"},
    {Edit93, "60"},
    {Edit94, "11.9"},
    {Edit95, "0.3"},
    {Edit96, "14.8"},
    {Edit97, "0.3"},
    {Edit115, "65"},
    {Edit116, "12.1"},
    {Edit117, "0.2"},
    {Edit118, "15.2"},
    {Edit119, "0.3"},
    {Edit141, "70"},
    {Edit142, "12.5"},
    {Edit143, "0.3"},
    {Edit144, "15.4"},
    {Edit145, "0.3"},
    {Edit16, "75"},
    {Edit17, "12.7"},
    {Edit18, "0.3"},
    {Edit19, "15.6"},
    {Edit20, "0.4"},
    {Edit38, "77"},
    {Edit39, "12.8"},
    {Edit40, "0.3"},
    {Edit41, "15.8"},
    {Edit42, "0.4"},
};

// Edits and masked edits missing from kDefaultTexts must start empty, and listed ones must match
// exactly as strings. "25.0" and "1.0E+55" are therefore compared character by character, not as
// numbers, and a new default needs a matching entry in the map.
TEST(Catalogue, EditsStartWithTheirDefaultTextsAndNoOthers) {
  for (const ControlEntry& s : Catalogue()) {
    const ControlKind kind = KindOf(s.id);
    if (kind != ControlKind::Edit && kind != ControlKind::MaskEdit) continue;
    const auto it = kDefaultTexts.find(s.id);
    EXPECT_EQ(s.text, it == kDefaultTexts.end() ? "" : it->second) << ControlName(s.id);
  }
}

// Captions are compared character for character, so their exact spelling is part of what is
// checked. Only the listed controls are covered; any other control's text is left to the
// default-text test or not checked at all.
TEST(Catalogue, CaptionsAreTheWindowsOwnTexts) {
  const std::map<ControlId, std::string> captions = {
      {GroupBox8, "Data"},
      {GroupBox1, "Layer"},
      {GroupBox4, "Experimental data: Angles of incidence / phonon frequencies + uncertainties (GHz)"},
      {GroupBox5, "Handy Mode - modyfied c_ij values (GPa)"},
      {GroupBox9, "Main Control"},
      {Button6, "Cij correlations"},
      {Button5, "Take starting data"},
      {Button7, "det_g"},
      {Button8, "modyfied->starting"},
      {Button2, "Exit"},
      {Button4, "Disperssions"},
      {Button1, "Redraw"},
      {RadioGroup3, "Angle of incid."},
      {RadioGroup4, "Vetical axis - det_g determinant values"},
      {RadioGroup1, "Correlation x"},
      {RadioGroup2, "Correlation y"},
      {RadioGroup5, "Resolution"},
      {CheckBox25, "Show bulk velocities"},
      {CheckBox26, "Show grids"},
      {CheckBox21, "Couple with Handy Mode sliders"},
      {CheckBox22, "Couple figs."},
      {CheckBox27, "Mode branches"},
      {Label7, "max_det_g:"},
      {Label14, "coarse scale factor"},
      {Label78, "g correlator"},
      {Label92, "MURAXO"},
      {Label94, "ver. 1.0_SL"},
  };
  for (const auto& [id, caption] : captions) EXPECT_EQ(EntryOf(id).text, caption) << ControlName(id);
}

// The fourteen angle items are built as "Angle_1" to "Angle_14", and RadioGroup3 starts at index
// 4, which is "Angle_5". RadioGroup1 and RadioGroup2 share one item list but start at 0 and 1, so
// x is c11_S and y is c12_S, the pair that Map(0, 1, ...) selects in the map tests.
TEST(Catalogue, RadioGroupsHaveTheirItemsLayoutAndSelection) {
  const std::vector<std::string> constants = {"c11_S", "c12_S", "c11_L", "c12_L"};
  std::vector<std::string> angles;
  for (int i = 1; i <= 14; ++i) angles.push_back("Angle_" + std::to_string(i));
  struct Case {
    ControlId id;
    std::vector<std::string> items;
    int columns;
    int itemIndex;
  };
  const Case cases[] = {
      {RadioGroup3, angles, 1, 4},
      {RadioGroup4, {"Lg(Abs)", "Abs", "Real"}, 3, 0},
      {RadioGroup1, constants, 4, 0},
      {RadioGroup2, constants, 1, 1},
      {RadioGroup5, {"S", "L", "M", "XL"}, 2, 0},
  };
  for (const Case& c : cases) {
    const ControlEntry& s = EntryOf(c.id);
    EXPECT_EQ(s.items, c.items) << ControlName(c.id);
    EXPECT_EQ(s.columns, c.columns) << ControlName(c.id);
    EXPECT_EQ(s.itemIndex, c.itemIndex) << ControlName(c.id);
  }
}

// Each case pins a slider's minimum, maximum, starting position and orientation. The four scroll
// bars that run from -750 to 750 all start at 0, the centred position.
TEST(Catalogue, SlidersHaveTheirRangesPositionsAndOrientation) {
  struct Case {
    ControlId id;
    int minimum, maximum, position;
    Orientation orientation;
  };
  // These short aliases only keep the case table on a few lines.
  const auto H = Orientation::Horizontal;
  const auto V = Orientation::Vertical;
  const Case cases[] = {
      {ScrollBar1, 1, 3999, 3000, H},  {ScrollBar2, 4000, 20000, 6000, H}, {ScrollBar3, 1, 2000000, 1, V},
      {ScrollBar4, 1, 20000000, 1, V}, {ScrollBar5, -750, 750, 0, V},      {ScrollBar6, -750, 750, 0, V},
      {ScrollBar9, -750, 750, 0, V},   {ScrollBar10, -750, 750, 0, V},     {TrackBar1, 1, 1000, 10, V},
  };
  for (const Case& c : cases) {
    const ControlEntry& s = EntryOf(c.id);
    EXPECT_EQ(s.minimum, c.minimum) << ControlName(c.id);
    EXPECT_EQ(s.maximum, c.maximum) << ControlName(c.id);
    EXPECT_EQ(s.position, c.position) << ControlName(c.id);
    EXPECT_EQ(s.orientation, c.orientation) << ControlName(c.id);
  }
}

// Every check box in the catalogue must appear in this map. The ASSERT stops at the first one that
// is not listed, so adding a check box also needs an entry here. Only CheckBox1 to CheckBox8,
// CheckBox15 and CheckBox22 start checked.
TEST(Catalogue, CheckBoxStatesAndLockColours) {
  const std::map<ControlId, bool> checked = {
      {CheckBox1, true},   {CheckBox2, true},   {CheckBox3, true},   {CheckBox4, true},   {CheckBox5, true},
      {CheckBox6, true},   {CheckBox7, true},   {CheckBox8, true},   {CheckBox15, true},  {CheckBox16, false},
      {CheckBox17, false}, {CheckBox18, false}, {CheckBox19, false}, {CheckBox20, false}, {CheckBox22, true},
      {CheckBox9, false},  {CheckBox10, false}, {CheckBox21, false}, {CheckBox23, false}, {CheckBox24, false},
      {CheckBox25, false}, {CheckBox26, false}, {CheckBox27, false}, {CheckBox30, false},
  };
  for (const ControlEntry& s : Catalogue()) {
    if (KindOf(s.id) != ControlKind::CheckBox) continue;
    ASSERT_TRUE(checked.count(s.id)) << ControlName(s.id);
    EXPECT_EQ(s.checked, checked.at(s.id)) << ControlName(s.id);
  }
  // These four check boxes must have a money-green background; no other check box's background is
  // checked.
  for (ControlId lock : {CheckBox9, CheckBox10, CheckBox23, CheckBox24}) {
    EXPECT_EQ(EntryOf(lock).background, clMoneyGreen) << ControlName(lock);
  }
}

// The listed edits have fixed background and font colours; Edit15 is the only one with a silver
// background. The second loop goes further: every masked edit, listed or not, must have a black
// background.
TEST(Catalogue, EditColoursFollowWhatTheyHold) {
  struct Case {
    ControlId id;
    Rgb background, font;
  };
  const Case cases[] = {
      {Edit1, clBlack, clLime},         {Edit189, clBlack, clLime},       {Edit192, clBlack, clLime},
      {MaskEdit13, clBlack, clLime},    {Edit5, clBlack, clAqua},         {Edit6, clBlack, clAqua},
      {MaskEdit23, clBlack, clAqua},    {MaskEdit1, clBlack, clAqua},     {MaskEdit18, clBlack, clAqua},
      {Edit4, clBlack, clSkyBlue},      {Edit179, clBlack, clSkyBlue},    {Edit170, clBlack, clSkyBlue},
      {Edit178, clBlack, clSkyBlue},    {Edit231, clBlack, clSkyBlue},    {MaskEdit5, clBlack, clSkyBlue},
      {MaskEdit41, clBlack, clSkyBlue}, {MaskEdit48, clBlack, clSkyBlue}, {Edit15, clSilver, clRed},
      {Edit2, clBlack, clRed},          {Edit162, clBlack, clRed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryOf(c.id).background, c.background) << ControlName(c.id);
    EXPECT_EQ(EntryOf(c.id).fontColor, c.font) << ControlName(c.id);
  }
  for (const ControlEntry& s : Catalogue()) {
    if (KindOf(s.id) == ControlKind::MaskEdit) {
      EXPECT_EQ(s.background, clBlack) << ControlName(s.id);
    }
  }
}

TEST(Catalogue, TickAndMapLabelsAreBorderlessBoldSilverEdits) {
  std::vector<ControlId> labels = {Edit186, Edit187, Edit194, Edit195, Edit196, Edit197, Edit198,
                                   Edit199, Edit200, Edit201, Edit203, Edit204, Edit202, Edit208,
                                   Edit212, Edit213, Edit214, Edit215, Edit216, Edit217, Edit230,
                                   Edit205, Edit206, Edit207, Edit209, Edit210, Edit211};
  // Edit218 to Edit229 are looked up by name instead of being listed one by one.
  for (int i = 218; i <= 229; ++i) labels.push_back(*ControlByName("Edit" + std::to_string(i)));
  // Each label must be borderless, bold, silver, 11 pixels high and have no parent, so it sits
  // directly on the window rather than inside a group box.
  for (ControlId id : labels) {
    const ControlEntry& s = EntryOf(id);
    EXPECT_TRUE(s.borderless && s.bold) << ControlName(id);
    EXPECT_EQ(s.background, clSilver) << ControlName(id);
    EXPECT_EQ(s.fontPixelHeight, 11) << ControlName(id);
    EXPECT_FALSE(s.parent.has_value()) << ControlName(id);
  }
}

// The four masks must be blank, borderless and silver with a negative z-order. Every other entry
// must have a z-order of 0 or more, so the masks stay beneath all other controls.
TEST(Catalogue, MapMasksAreBlankAndBeneathEverything) {
  for (ControlId id : {Edit232, Edit233, Edit234, Edit235}) {
    const ControlEntry& s = EntryOf(id);
    EXPECT_TRUE(s.borderless) << ControlName(id);
    EXPECT_EQ(s.background, clSilver) << ControlName(id);
    EXPECT_EQ(s.text, "") << ControlName(id);
    EXPECT_LT(s.zOrder, 0) << ControlName(id);
  }
  for (const ControlEntry& s : Catalogue()) {
    if (s.id != Edit232 && s.id != Edit233 && s.id != Edit234 && s.id != Edit235) {
      EXPECT_GE(s.zOrder, 0) << ControlName(s.id);
    }
  }
}

// Seven swatches, each exactly 12 by 11 pixels in its own colour. Panel1 and Panel8, and also
// Panel2 and Panel9, share a colour.
TEST(Catalogue, SwatchesAreTwelveByElevenInTheirColours) {
  const std::map<ControlId, Rgb> colours = {{Panel1, clLime},    {Panel2, clBlue}, {Panel6, clRed},
                                            {Panel7, clFuchsia}, {Panel8, clLime}, {Panel9, clBlue},
                                            {Panel12, clRed}};
  for (const auto& [id, colour] : colours) {
    EXPECT_EQ(EntryOf(id).background, colour) << ControlName(id);
    EXPECT_EQ(EntryOf(id).width, 12) << ControlName(id);
    EXPECT_EQ(EntryOf(id).height, 11) << ControlName(id);
  }
  // The track bar's end swatches lie on the track bar.
  EXPECT_GT(EntryOf(Panel6).zOrder, EntryOf(TrackBar1).zOrder);
  // Panel6 and Panel7 must have a higher z-order than TrackBar1 so that they draw on top of it.
  EXPECT_GT(EntryOf(Panel7).zOrder, EntryOf(TrackBar1).zOrder);
}

// Label92 is 13-pixel bold lime text on black, and Label94 is 11-pixel lime text that is not bold.
// Button7 is the only button whose font height is checked.
TEST(Catalogue, BadgeFonts) {
  EXPECT_EQ(EntryOf(Shape1).background, clBlack);
  EXPECT_EQ(EntryOf(Label92).fontColor, clLime);
  EXPECT_EQ(EntryOf(Label92).background, clBlack);
  EXPECT_EQ(EntryOf(Label92).fontPixelHeight, 13);
  EXPECT_TRUE(EntryOf(Label92).bold);
  EXPECT_EQ(EntryOf(Label94).fontColor, clLime);
  EXPECT_EQ(EntryOf(Label94).fontPixelHeight, 11);
  EXPECT_FALSE(EntryOf(Label94).bold);
  EXPECT_EQ(EntryOf(Button7).fontPixelHeight, 15);
}

}  // namespace
}  // namespace bls::test
