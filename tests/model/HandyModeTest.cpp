/*
 * Tests the slider law behind the handy mode, the displays a slider move updates, and how
 * ApplySliders and ModifiedToStarting recentre sliders. A Recorder stands in for the form's slider
 * setter, so each test can see which sliders were actually moved. Each test first runs
 * TakeStartingData, because the slider law scales the starting constants it stores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace bls::test {
namespace {

// Lets a test observe slider moves: the setter it returns moves the slider and runs SliderUpdate,
// as a user's drag would.
struct Recorder {
  Workspace& ws;
  std::vector<ControlId> moved;
  SetSliderPosition setter() {
    return [this](ControlId slider, int position) {
      // Only a real change of position is recorded, so a setter called on a slider that is already
      // in place does not count as a move.
      if (ws.form.position(slider) != position) moved.push_back(slider);
      ws.form.setPosition(slider, position);
      SliderUpdate(ws, slider);
    };
  }
};

TEST(SliderLaw, EndsAndSteps) {
  EXPECT_EQ(SliderLaw(496, 0.4, 0), 496);
  // The full range moves the value by start * range = 496 * 0.4 = 198.4. Position -750 gives 694.4
  // and position +750 gives 297.6.
  EXPECT_NEAR(static_cast<double>(SliderLaw(496, 0.4, -750)), 694.4, 1e-12);
  EXPECT_NEAR(static_cast<double>(SliderLaw(496, 0.4, 750)), 297.6, 1e-12);
  EXPECT_EQ(SliderLaw(0, 0.4, 123), 0);
  EXPECT_NEAR(static_cast<double>(SliderLaw(-100, 0.4, -750)), -140, 1e-12);
  // The order of operations is part of the value.
  const TFloat start = 440, range = 0.4;
  EXPECT_EQ(SliderLaw(start, range, 375), start - ((start * range) * (1.0L / 750.0L)) * 375);
}

TEST(HandyMode, SliderUpdateShowsTheConstantAndC44) {
  Workspace ws;
  TakeStartingData(ws);
  Recorder rec{ws, {}};
  ApplySliders(ws, rec.setter());
  ws.form.setPosition(ControlId::ScrollBar5, -750);
  SliderUpdate(ws, ControlId::ScrollBar5);
  // The c44 display is (c11 - c12) / 2 = (694.4 - 168) / 2 = 263.2.
  EXPECT_EQ(ws.form.text(ControlId::Edit189), "694.4");
  EXPECT_EQ(ws.form.text(ControlId::Edit193), "263.2");
  ws.form.setPosition(ControlId::ScrollBar9, 375);
  SliderUpdate(ws, ControlId::ScrollBar9);
  // 440 - 440 * 0.4 * 375 / 750 = 352. The c44 display is then (352 - 221) / 2 = 65.5.
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit2), "352");
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit4), "65.5");
}

TEST(HandyMode, ApplySlidersRecentresOnlyUnlockedSlidersThatAreOffCentre) {
  Workspace ws;
  TakeStartingData(ws);
  ws.form.setPosition(ControlId::ScrollBar5, 200);
  ws.form.setPosition(ControlId::ScrollBar6, 300);
  ws.form.setChecked(ControlId::CheckBox24, true);
  Recorder rec{ws, {}};
  ApplySliders(ws, rec.setter());
  // ScrollBar6 is checked by CheckBox24, so it keeps 300 and its c12 stays at 168 - 67.2 * 375...
  // rather SliderLaw(168, 0.4, 300) = 141.12, which is 0.84 of the start.
  EXPECT_EQ(rec.moved, std::vector<ControlId>{ControlId::ScrollBar5});
  EXPECT_EQ(ws.form.position(ControlId::ScrollBar5), 0);
  EXPECT_EQ(ws.form.position(ControlId::ScrollBar6), 300);
  EXPECT_EQ(ws.model.c11SubMod, 496);
  EXPECT_EQ(ws.model.c12SubMod, SliderLaw(168, ws.model.handyRange, 300));
  EXPECT_NEAR(static_cast<double>(ws.model.c12SubMod / ws.model.c12SubStart), 0.84, 1e-15);
  EXPECT_EQ(ws.model.c44SubMod, (ws.model.c11SubMod - ws.model.c12SubMod) * 0.5L);
}

TEST(HandyMode, ModifiedToStartingRespectsLocks) {
  Workspace ws;
  TakeStartingData(ws);
  Recorder rec{ws, {}};
  ApplySliders(ws, rec.setter());
  rec.moved.clear();

  ModifiedToStarting(ws, rec.setter());  // all centred: nothing moves
  EXPECT_TRUE(rec.moved.empty());
  EXPECT_EQ(ws.model.c11SubMod, 496);

  ws.form.setPosition(ControlId::ScrollBar5, -750);
  SliderUpdate(ws, ControlId::ScrollBar5);
  ws.form.setPosition(ControlId::ScrollBar9, 375);
  SliderUpdate(ws, ControlId::ScrollBar9);
  ws.form.setChecked(ControlId::CheckBox9, true);
  ModifiedToStarting(ws, rec.setter());
  // Only the unlocked, off-centre slider is recentred. Its modified 694.4 becomes the new start,
  // and the limits shown are 694.4 ± 40% (972.2 and 416.6).
  EXPECT_EQ(rec.moved, std::vector<ControlId>{ControlId::ScrollBar5});
  EXPECT_EQ(ws.form.text(ControlId::Edit174), "694.4");
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit13), "972.2");
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit30), "416.6");
  EXPECT_EQ(ws.form.text(ControlId::Edit176), "263.2");
  EXPECT_EQ(ws.form.text(ControlId::Edit189), "694.4");
  EXPECT_EQ(ws.form.position(ControlId::ScrollBar5), 0);
  // The locked layer c11 keeps its start and its slider.
  EXPECT_EQ(ws.model.c11LayStart, 440);
  EXPECT_EQ(ws.form.position(ControlId::ScrollBar9), 375);
  EXPECT_EQ(ws.form.text(ControlId::Edit165), "440");
}

}  // namespace
}  // namespace bls::test
