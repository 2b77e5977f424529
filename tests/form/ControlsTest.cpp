/*
 * Checks the control registry's two-way mapping between ids and names, and the kind each control
 * gets, by walking every id from 0 up to kControlCount. Each name must be unique and must look up
 * to its own id. Unknown or near-miss spellings must find nothing. Each control's kind must match
 * its name once the trailing digits are stripped.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "form/Controls.h"

namespace bls::test {
namespace {

TEST(Controls, EveryNameIsUniqueAndFindsItsControl) {
  std::set<std::string> names;
  // Casting each index to ControlId relies on the ids being numbered 0 to kControlCount-1 with no
  // gaps.
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    const std::string name = ControlName(id);
    // The .second of set::insert is false for a name already seen, so a duplicate is reported with
    // its text.
    EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    EXPECT_EQ(ControlByName(name), id) << name;
  }
  // Two fixed names pin specific members, independent of what the loop produced.
  EXPECT_EQ(ControlByName("Edit180"), ControlId::Edit180);
  EXPECT_EQ(ControlByName("MaskEdit41"), ControlId::MaskEdit41);
}

TEST(Controls, UnknownNamesFindNothing) {
  // Lookup matches whole names exactly, so case, a trailing space, a bare prefix and an unlisted
  // number all fail.
  for (const char* name : {"", "Edit137", "edit1", "Edit1 ", "Edit", "ScrollBar7", "Count"}) {
    EXPECT_FALSE(ControlByName(name).has_value()) << '"' << name << '"';
  }
}

TEST(Controls, KindFollowsTheNamePrefix) {
  const std::pair<const char*, ControlKind> kinds[] = {
      {"Edit", ControlKind::Edit},           {"MaskEdit", ControlKind::MaskEdit},
      {"CheckBox", ControlKind::CheckBox},   {"RadioGroup", ControlKind::RadioGroup},
      {"ScrollBar", ControlKind::ScrollBar}, {"TrackBar", ControlKind::TrackBar},
      {"Button", ControlKind::Button},       {"Label", ControlKind::Label},
      {"Bevel", ControlKind::Bevel},         {"Panel", ControlKind::Panel},
      {"Shape", ControlKind::Shape},         {"GroupBox", ControlKind::GroupBox},
  };
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    std::string prefix = ControlName(id);
    while (!prefix.empty() && std::isdigit(static_cast<unsigned char>(prefix.back()))) prefix.pop_back();
    bool found = false;
    for (const auto& [name, kind] : kinds) {
      if (prefix == name) {
        found = true;
        EXPECT_EQ(KindOf(id), kind) << ControlName(id);
      }
    }
    // A prefix missing from the table fails here, so a new kind needs a row in it.
    EXPECT_TRUE(found) << ControlName(id);
  }
}

}  // namespace
}  // namespace bls::test
