/*
 * Checks Form, the store of one window's control values. A fresh Form holds every catalogue
 * default, setters round-trip, and one Form's changes do not reach another. Slider positions clamp
 * to each slider's range, and number() reads a leading number from an edit's text. Accessors used
 * on a control of the wrong kind change nothing and return empty, false, -1 or 0.
 */
#include <gtest/gtest.h>

#include "form/Catalogue.h"
#include "form/Form.h"

namespace bls::test {
namespace {

using enum ControlId;

TEST(Form, StartsWithEveryCatalogueDefault) {
  const Form form;
  // All four accessors are compared for every entry, including those that don't fit its kind, so
  // the catalogue must hold the same neutral values that Form returns for them.
  for (const ControlEntry& s : Catalogue()) {
    EXPECT_EQ(form.text(s.id), s.text) << ControlName(s.id);
    EXPECT_EQ(form.checked(s.id), s.checked) << ControlName(s.id);
    EXPECT_EQ(form.itemIndex(s.id), s.itemIndex) << ControlName(s.id);
    EXPECT_EQ(form.position(s.id), s.position) << ControlName(s.id);
  }
  // Spot checks that operations rely on, independent of the catalogue.
  EXPECT_EQ(form.text(Edit180), "3000");
  EXPECT_TRUE(form.checked(CheckBox22));
  EXPECT_EQ(form.itemIndex(RadioGroup3), 4);
  EXPECT_EQ(form.position(ScrollBar2), 6000);
  EXPECT_EQ(form.position(TrackBar1), 10);
}

TEST(Form, SetPositionClampsToTheSlidersRange) {
  struct Case {
    ControlId id;
    int requested, expected;
  };
  // The cases bracket each range. ScrollBar5 takes -750..750, so -751 rises to -750 and 751 falls
  // to 750. ScrollBar1's 0 and 4000 become 1 and 3999. ScrollBar2's 3999 rises to 4000.
  const Case cases[] = {
      {ScrollBar5, -750, -750},         {ScrollBar5, -751, -750},   {ScrollBar5, 751, 750},
      {ScrollBar5, 375, 375},           {ScrollBar1, 0, 1},         {ScrollBar1, 4000, 3999},
      {ScrollBar2, 3999, 4000},         {ScrollBar2, 12346, 12346}, {ScrollBar3, 2000001, 2000000},
      {ScrollBar4, 20000000, 20000000}, {TrackBar1, 0, 1},          {TrackBar1, 1000, 1000},
      {TrackBar1, 1001, 1000},
  };
  for (const Case& c : cases) {
    // A new Form per case, so one case's value cannot carry into the next.
    Form form;
    form.setPosition(c.id, c.requested);
    EXPECT_EQ(form.position(c.id), c.expected) << ControlName(c.id) << " at " << c.requested;
  }
}

TEST(Form, ValuesRoundTripAndFormsAreIndependent) {
  Form form;
  form.setText(Edit4, "633");
  form.setChecked(CheckBox26, true);
  form.setChecked(CheckBox1, false);
  form.setItemIndex(RadioGroup4, 2);
  form.setPosition(ScrollBar9, -300);
  EXPECT_EQ(form.text(Edit4), "633");
  EXPECT_TRUE(form.checked(CheckBox26));
  EXPECT_FALSE(form.checked(CheckBox1));
  EXPECT_EQ(form.itemIndex(RadioGroup4), 2);
  EXPECT_EQ(form.position(ScrollBar9), -300);

  // The separate Form still shows the defaults 532, unchecked and 0, so values live in each
  // instance and not in shared state.
  const Form fresh;
  EXPECT_EQ(fresh.text(Edit4), "532");
  EXPECT_FALSE(fresh.checked(CheckBox26));
  EXPECT_EQ(fresh.position(ScrollBar9), 0);
}

TEST(Form, NumberParsesTheTextByTheToolsConvention) {
  Form form;
  EXPECT_EQ(form.number(Edit181), 6000.0L);
  EXPECT_EQ(form.number(Edit184), 1.0e55L);
  // Only the leading number counts. "12,5" stops at the comma for 12, "  -0.25x" skips the spaces
  // and stops at x, exponents are read, and text without a number, empty included, gives 0.
  const std::pair<const char*, long double> cases[] = {
      {"12,5", 12.0L}, {"abc", 0.0L}, {"", 0.0L}, {"1e3", 1000.0L}, {"  -0.25x", -0.25L}};
  for (const auto& [text, value] : cases) {
    form.setText(Edit1, text);
    EXPECT_EQ(form.number(Edit1), value) << '"' << text << '"';
  }
}

TEST(Form, AccessorsOfTheWrongKindAreHarmless) {
  Form form;
  form.setPosition(Edit180, 5000);  // an edit has no range: stays at 0
  EXPECT_EQ(form.position(Edit180), 0);
  EXPECT_EQ(form.text(Edit180), "3000");
  // Checking an edit must neither fail nor alter its text.
  form.setChecked(Edit180, true);
  EXPECT_EQ(form.text(Edit180), "3000");
  // An edit has no item selection and reads -1.
  EXPECT_EQ(form.itemIndex(Edit180), -1);
  EXPECT_EQ(form.number(CheckBox26), 0.0L);  // the caption "Show grids"
  EXPECT_FALSE(form.checked(ScrollBar5));
  EXPECT_EQ(form.text(ScrollBar5), "");
}

}  // namespace
}  // namespace bls::test
