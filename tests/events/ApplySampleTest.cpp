#include <gtest/gtest.h>

#include <vector>

#include "events/EventsFixture.h"
#include "plotting/PlotAreas.h"

namespace bls::test {
namespace {

class ApplySampleTest : public EventsTest {};

TEST_F(ApplySampleTest, StartingEditsReadBackTheValuesAndTheDisplaysAndPlotsFollow) {
  // Values as a fit gives them: doubles with all their digits, none round.
  SampleValues s;
  s.lambdaNm = 532;
  s.densitySubstrate = 3970;
  s.c11Substrate = 301.23456789012345;
  s.c12Substrate = 101.98765432109876;
  s.c11Layer = 205.12345678901234;
  s.c12Layer = 90.000000000000014;
  s.thicknessNm = 61.234567890123456;
  s.densityLayer = 10500.123456789012;
  events.setPosition(ControlId::ScrollBar9, 300);  // a moved slider, to be re-centred
  events.FormKeyPress(13);
  const std::vector<Rgb> dispersionBefore = area(DispersionArea());

  ASSERT_TRUE(faults.empty());
  // The layer's c11 far below the old c12 (221): no sample on the way may
  // leave the physical range.
  events.applySample(s);
  ASSERT_TRUE(faults.empty()) << faults.front();

  const struct {
    ControlId edit;
    TFloat value;
  } edits[] = {{ControlId::Edit174, s.c11Substrate}, {ControlId::Edit175, s.c12Substrate},
               {ControlId::Edit165, s.c11Layer},     {ControlId::Edit166, s.c12Layer},
               {ControlId::Edit6, s.thicknessNm},    {ControlId::Edit5, s.densityLayer}};
  for (const auto& e : edits) EXPECT_EQ(form().number(e.edit), e.value) << ControlName(e.edit);

  const Model& m = model();
  EXPECT_EQ(m.c11LayStart, s.c11Layer);
  EXPECT_EQ(m.c11LayMod, s.c11Layer);
  EXPECT_EQ(m.c12LayMod, s.c12Layer);
  EXPECT_EQ(m.c11SubMod, s.c11Substrate);
  EXPECT_EQ(m.c12SubMod, s.c12Substrate);
  EXPECT_EQ(form().position(ControlId::ScrollBar9), 0);

  // The displays, rounded as they show: the modified constants, c44 =
  // (c11 - c12) / 2, and the Handy Mode ranges 0.6 and 1.4 times the start.
  const struct {
    ControlId display;
    double expected;
  } shown[] = {{ControlId::MaskEdit2, 205.123},  {ControlId::MaskEdit3, 90.0},
               {ControlId::MaskEdit4, 57.5617},  {ControlId::Edit189, 301.235},
               {ControlId::Edit190, 101.988},    {ControlId::MaskEdit15, 287.173},
               {ControlId::MaskEdit17, 123.074}, {ControlId::MaskEdit13, 421.728}};
  for (const auto& d : shown) {
    EXPECT_NEAR(static_cast<double>(form().number(d.display)), d.expected, 0.002 * d.expected)
        << ControlName(d.display) << " shows " << form().text(d.display);
  }
  // The dispersion plot was drawn anew with the applied sample.
  EXPECT_NE(area(DispersionArea()), dispersionBefore);
}

}  // namespace
}  // namespace bls::test
