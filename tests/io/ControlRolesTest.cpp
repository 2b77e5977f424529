#include <gtest/gtest.h>

#include <set>
#include <string>

#include "form/Controls.h"
#include "io/ControlRoles.h"
#include "io/ControlValues.h"

namespace bls::test {
namespace {

std::set<std::string> Names(const std::vector<ControlId>& ids) {
  std::set<std::string> names;
  for (const ControlId id : ids) names.insert(ControlName(id));
  return names;
}

void AddRange(std::set<std::string>& names, const std::string& prefix, int first, int last) {
  for (int i = first; i <= last; ++i) names.insert(prefix + std::to_string(i));
}

// The inputs of the layout's tables, group by group: what a user types,
// checks, picks or slides, and an operation reads.
std::set<std::string> LayoutInputs() {
  std::set<std::string> names = {
      // "Data" and "Layer": laser line, densities, thickness, starting constants
      "Edit4", "Edit1", "Edit5", "Edit6", "Edit174", "Edit175", "Edit176", "Edit165", "Edit166",
      // Handy Mode lock boxes and sliders
      "CheckBox23", "CheckBox24", "CheckBox9", "CheckBox10", "ScrollBar5", "ScrollBar6", "ScrollBar9",
      "ScrollBar10",
      // "Main Control"
      "Edit179", "Edit180", "Edit181", "Edit182", "Edit183", "Edit188",
      // plot ranges and bounds, selectors, options, scale factors, sliders
      "Edit173", "Edit177", "Edit167", "Edit170", "Edit184", "Edit185", "Edit164", "Edit178", "CheckBox21",
      "CheckBox22", "CheckBox25", "CheckBox26", "CheckBox27", "TrackBar1", "Edit231", "MaskEdit5",
      // what the correlation map paints
      "CheckBox30"};
  AddRange(names, "RadioGroup", 1, 5);
  AddRange(names, "ScrollBar", 1, 4);
  // The measured table: include boxes, angles, five rows of frequency and
  // uncertainty in 14 columns.
  AddRange(names, "CheckBox", 1, 8);
  AddRange(names, "CheckBox", 15, 20);
  AddRange(names, "Edit", 2, 3);
  AddRange(names, "Edit", 7, 136);
  AddRange(names, "Edit", 141, 162);
  return names;
}

TEST(ControlRoles, InputsAreExactlyTheLayoutsInputs) {
  const std::set<std::string> expected = LayoutInputs();
  ASSERT_EQ(expected.size(), 217u);  // 179 edits, 24 check boxes, 5 radio groups, 8 scroll bars, 1 track bar
  EXPECT_EQ(Names(InputControls()), expected);
}

TEST(ControlRoles, DisplaysAreTheOtherEditsAndNothingElse) {
  const std::set<std::string> displays = Names(DisplayControls());
  // The constants, bulk velocities, range labels and read-outs that
  // operations write, tick and map labels, the blank masks.
  for (const char* name : {"MaskEdit41", "MaskEdit48", "Edit189", "Edit193", "Edit191", "MaskEdit23",
                           "MaskEdit2", "MaskEdit4", "MaskEdit1", "MaskEdit13", "MaskEdit32", "MaskEdit18",
                           "Edit186", "Edit211", "Edit218", "Edit229", "Edit235"}) {
    EXPECT_EQ(displays.count(name), 1u) << name;
  }
  const std::set<std::string> inputs = Names(InputControls());
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    const bool edit = KindOf(id) == ControlKind::Edit || KindOf(id) == ControlKind::MaskEdit;
    EXPECT_EQ(inputs.count(ControlName(id)) + displays.count(ControlName(id)),
              edit || KindOf(id) == ControlKind::CheckBox || KindOf(id) == ControlKind::RadioGroup ||
                      KindOf(id) == ControlKind::ScrollBar || KindOf(id) == ControlKind::TrackBar
                  ? 1u
                  : 0u)
        << ControlName(id);
  }
}

TEST(ControlRoles, SaysWhyAControlCannotBeSet) {
  EXPECT_EQ(NotAnInputReason("Edit4"), "");
  EXPECT_NE(NotAnInputReason("MaskEdit41").find("display"), std::string::npos);
  EXPECT_NE(NotAnInputReason("Button5").find("button"), std::string::npos);
  EXPECT_NE(NotAnInputReason("Edit999").find("no control"), std::string::npos);
  EXPECT_NE(NotAnInputReason("edit4").find("no control"), std::string::npos);
}

}  // namespace
}  // namespace bls::test
