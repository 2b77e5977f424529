#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/Form.h"
#include "plotting/AxisLabels.h"

namespace bls::test {
namespace {

using enum ControlId;

std::vector<std::string> Texts(const Form& form, std::initializer_list<ControlId> ids) {
  std::vector<std::string> texts;
  for (ControlId id : ids) texts.push_back(form.text(id));
  return texts;
}

using Ticks = std::vector<std::string>;

// Ticks in the order of their axis: bottom edge left to right, left edge
// bottom to top.
Ticks QdTicks(const Form& f) { return Texts(f, {Edit186, Edit194, Edit195, Edit196, Edit197, Edit187}); }
Ticks DispersionVelocityTicks(const Form& f) {
  return Texts(f, {Edit199, Edit204, Edit203, Edit201, Edit200, Edit198});
}
Ticks DetGVelocityTicks(const Form& f) {
  return Texts(f, {Edit202, Edit212, Edit213, Edit214, Edit215, Edit216, Edit217, Edit230, Edit208});
}
Ticks DetGValueTicks(const Form& f) {
  return Texts(f, {Edit211, Edit210, Edit209, Edit207, Edit206, Edit205});
}

Form DefaultRanges() {
  Form form;
  form.setText(Edit167, "0.7");
  form.setText(Edit170, "1.45");
  form.setText(Edit180, "3000");
  form.setText(Edit181, "6000");
  form.setText(Edit173, "3000");
  form.setText(Edit177, "6000");
  form.setChecked(CheckBox22, true);
  form.setText(Edit184, "1.0E+55");
  form.setText(Edit185, "1.0E+63");
  form.setText(Edit164, "3.0E+54");
  form.setText(Edit178, "4.0E62");
  form.setItemIndex(RadioGroup4, 0);
  return form;
}

TEST(DispersionAxisLabels, TicksOfTheDefaultRanges) {
  Form form = DefaultRanges();
  labelDispersionAxes(form);
  EXPECT_EQ(QdTicks(form), (Ticks{"0.7", "0.85", "1", "1.15", "1.3", "1.45"}));
  EXPECT_EQ(DispersionVelocityTicks(form), (Ticks{"3000", "3600", "4200", "4800", "5400", "6000"}));
}

TEST(DispersionAxisLabels, VelocityRangeFollowsCoupleFigs) {
  Form form = DefaultRanges();
  form.setText(Edit173, "1000");
  form.setText(Edit177, "2000");
  labelDispersionAxes(form);
  EXPECT_EQ(DispersionVelocityTicks(form), (Ticks{"3000", "3600", "4200", "4800", "5400", "6000"}));

  form.setChecked(CheckBox22, false);
  labelDispersionAxes(form);
  EXPECT_EQ(DispersionVelocityTicks(form), (Ticks{"1000", "1200", "1400", "1600", "1800", "2000"}));
}

TEST(DispersionAxisLabels, MinimumIsReformattedAndReadBack) {
  Form form = DefaultRanges();
  form.setText(Edit167, "0.70");
  form.setText(Edit170, "abc");  // reads as 0: a reversed range with a negative step
  labelDispersionAxes(form);
  // In single precision the step is -0.7f * 0.2f = -0.14000000060; five of
  // them, -0.70000000298, round to -0.69999998808 = -0.7f (the next float
  // below lies 4.5e-8 away, this one 1.5e-8), so the last tick is exactly 0.
  EXPECT_EQ(QdTicks(form), (Ticks{"0.7", "0.56", "0.42", "0.28", "0.14", "0"}));

  // Ticks are the three-digit minimum plus whole steps, not fifths of the typed range.
  form.setText(Edit167, "1.2345");
  form.setText(Edit170, "2.2345");
  labelDispersionAxes(form);
  EXPECT_EQ(QdTicks(form), (Ticks{"1.23", "1.43", "1.63", "1.83", "2.03", "2.23"}));
}

// 1.00005 lies just above the five-digit halfway point in extended and double
// precision, but rounds to 1.0000499 in float, so single precision shows 1.
TEST(DispersionAxisLabels, ComputesInSinglePrecision) {
  Form form = DefaultRanges();
  form.setText(Edit180, "1.00005");
  form.setText(Edit181, "1.00005");
  labelDispersionAxes(form);
  EXPECT_EQ(DispersionVelocityTicks(form), (Ticks{"1", "1", "1", "1", "1", "1"}));

  labelDetGAxes(form);
  EXPECT_EQ(form.text(Edit202), "1.0001") << "the det_g axis stays in extended precision";
}

// Ranges where a tick computed in wider precision, or with the double 0.2, or
// with the step and the products rounded only at the end, shows other digits.
// Expected texts from tests/reference/dispersion_ticks.py, which rounds every
// operation (parse, difference, times 0.2f, k times step, sum) in exact
// rationals to the nearest float.
TEST(DispersionAxisLabels, EveryOperationRoundsToSinglePrecision) {
  struct Case {
    ControlId minimumEdit;
    ControlId maximumEdit;
    const char* minimum;
    const char* maximum;
    Ticks (*ticks)(const Form&);
    Ticks expected;
  };
  const Case cases[] = {
      {Edit167, Edit170, "0.30", "1.315", QdTicks, {"0.3", "0.503", "0.706", "0.909", "1.11", "1.32"}},
      {Edit167, Edit170, "1.94", "1.465", QdTicks, {"1.94", "1.85", "1.75", "1.65", "1.56", "1.47"}},
      {Edit180,
       Edit181,
       "4306",
       "4",
       DispersionVelocityTicks,
       {"4306", "3445.6", "2585.2", "1724.8", "864.4", "4"}},
      {Edit180,
       Edit181,
       "3839",
       "111405",
       DispersionVelocityTicks,
       {"3839", "25352", "46865", "68379", "89892", "1.1141e+05"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " .. " + c.maximum);
    Form form = DefaultRanges();
    form.setText(c.minimumEdit, c.minimum);
    form.setText(c.maximumEdit, c.maximum);
    labelDispersionAxes(form);
    EXPECT_EQ(c.ticks(form), c.expected);
  }
}

TEST(DetGAxisLabels, VelocityTicks) {
  struct Case {
    const char* vMin;
    const char* vMax;
    Ticks ticks;
  };
  const Case cases[] = {
      {"3000", "6000", {"3000", "3375", "3750", "4125", "4500", "4875", "5250", "5625", "6000"}},
      {"3000",
       "123456",
       {"3000", "18057", "33114", "48171", "63228", "78285", "93342", "1.084e+05", "1.2346e+05"}},
      {"3000.0", "", {"3000", "2625", "2250", "1875", "1500", "1125", "750", "375", "0"}},
  };
  for (const Case& c : cases) {
    Form form = DefaultRanges();
    form.setText(Edit180, c.vMin);
    form.setText(Edit181, c.vMax);
    labelDetGAxes(form);
    EXPECT_EQ(DetGVelocityTicks(form), c.ticks) << c.vMin << " ... " << c.vMax;
  }
}

TEST(DetGAxisLabels, ValueTicksByAxisMode) {
  struct Case {
    int mode;
    Ticks ticks;
  };
  const Case cases[] = {
      {0, {"1e+55", "2e+62", "4e+62", "6e+62", "8e+62", "1e+63"}},
      {1, {"3e+54", "8e+61", "1.6e+62", "2.4e+62", "3.2e+62", "4e+62"}},
      {2, {"3e+54", "8e+61", "1.6e+62", "2.4e+62", "3.2e+62", "4e+62"}},
  };
  for (const Case& c : cases) {
    Form form = DefaultRanges();
    form.setItemIndex(RadioGroup4, c.mode);
    labelDetGAxes(form);
    EXPECT_EQ(DetGValueTicks(form), c.ticks) << "mode " << c.mode;
  }
}

TEST(DetGAxisLabels, ValueStepIsTheAbsoluteRange) {
  Form form = DefaultRanges();
  form.setItemIndex(RadioGroup4, 1);
  form.setText(Edit164, "10");
  form.setText(Edit178, "0");
  labelDetGAxes(form);
  EXPECT_EQ(DetGValueTicks(form), (Ticks{"10", "12", "14", "16", "18", "20"}));
}

TEST(DetGAxisLabels, NoModeSelectedLeavesTheValueTicks) {
  Form form = DefaultRanges();
  form.setItemIndex(RadioGroup4, -1);
  for (ControlId id : {Edit211, Edit210, Edit209, Edit207, Edit206, Edit205}) form.setText(id, "old");
  form.setText(Edit181, "3800");
  labelDetGAxes(form);
  EXPECT_EQ(DetGValueTicks(form), (Ticks{"old", "old", "old", "old", "old", "old"}));
  EXPECT_EQ(form.text(Edit208), "3800");
}

}  // namespace
}  // namespace bls::test
