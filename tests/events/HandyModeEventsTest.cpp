/*
 * Drives the handy sliders, "Take starting data" (Button5) and "modyfied->starting" (Button8)
 * through the fixture's event table, checking the texts shown, the slider positions and which
 * handlers ran at which depth. Each test calls takeRuns() right before the event under test, so
 * the setup's handler runs are dropped and only that event's runs are compared. A run at depth 2
 * is a slider change raised from inside a button handler.
 */
#include <utility>
#include <vector>

#include "EventsFixture.h"
#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace bls::test {
namespace {

TEST_F(EventsTest, HandySliderMovesShowTheModifiedConstants) {
  struct Case {
    ControlId slider;
    int position;
    ControlId modified;
    const char* modifiedText;
    ControlId c44;
    const char* c44Text;
  };
  const Case cases[] = {
      {ControlId::ScrollBar5, -750, ControlId::Edit189, "694.4", ControlId::Edit193, "263.2"},
      {ControlId::ScrollBar9, 375, ControlId::MaskEdit2, "352", ControlId::MaskEdit4, "65.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ControlName(c.slider));
    takeRuns();
    // ScrollBar5 at -750 is full travel up: 496 + 496 x 0.4 x 750 / 750 = 694.4. ScrollBar9 at 375
    // moves down: 440 - 440 x 0.4 x 375 / 750 = 352, and c44 (352 - 221) / 2 = 65.5.
    events.setPosition(c.slider, c.position);
    EXPECT_EQ(form().position(c.slider), c.position);
    EXPECT_EQ(form().text(c.modified), c.modifiedText);
    EXPECT_EQ(form().text(c.c44), c.c44Text);
    // A position written directly raises only that slider's own Change handler, at depth 1.
    EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{std::string(ControlName(c.slider)) + "Change", 1}}));
  }
  // The sequence redraws and ends with the g correlator of the new constants.
  EXPECT_FALSE(form().text(ControlId::MaskEdit41).empty());
  // The frames come last in the sequence, so a black frame pixel shows it ran to its end.
  EXPECT_EQ(canvas().pixel(DetGArea().left, DetGArea().top + 100), clBlack);
  EXPECT_TRUE(faults.empty());
}

TEST_F(EventsTest, WritingTheSamePositionOrBeyondTheEndRaisesNothingNew) {
  events.setPosition(ControlId::ScrollBar6, 750);
  // Drops the run of the first move, so only the repeated and out-of-range writes are checked.
  takeRuns();
  events.setPosition(ControlId::ScrollBar6, 750);
  // The range ends at 750, so 5000 lands on the position the slider already has.
  events.setPosition(ControlId::ScrollBar6, 5000);  // clamped to 750: no change
  EXPECT_EQ(form().position(ControlId::ScrollBar6), 750);
  EXPECT_TRUE(takeRuns().empty());
  // -5000 clamps to the other end, -750, which is a real change and raises one event.
  events.setPosition(ControlId::ScrollBar6, -5000);
  EXPECT_EQ(form().position(ControlId::ScrollBar6), -750);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"ScrollBar6Change", 1}}));
}

TEST_F(EventsTest, TakeStartingDataRunsOneNestedSequencePerUnlockedOffCentreSlider) {
  struct Case {
    const char* name;
    std::vector<std::pair<ControlId, int>> positions;
    std::vector<ControlId> locks;
    std::vector<HandlerRun> expected;
  };
  // The expected order is ScrollBar5 before ScrollBar10, whatever order the sliders were moved in.
  // Only sliders away from 0 and not locked raise a nested event.
  const Case cases[] = {
      {"all at 0", {}, {}, {{"Button5Click", 1}}},
      {"ScrollBar5 at 200",
       {{ControlId::ScrollBar5, 200}},
       {},
       {{"Button5Click", 1}, {"ScrollBar5Change", 2}}},
      {"three off centre, ScrollBar9 locked",
       {{ControlId::ScrollBar10, -40}, {ControlId::ScrollBar9, 100}, {ControlId::ScrollBar5, 200}},
       {ControlId::CheckBox9},
       {{"Button5Click", 1}, {"ScrollBar5Change", 2}, {"ScrollBar10Change", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ControlId lock : c.locks) events.toggle(lock, true);
    for (const auto& [slider, position] : c.positions) events.setPosition(slider, position);
    takeRuns();
    events.click(ControlId::Button5);
    EXPECT_EQ(takeRuns(), c.expected);
    for (const ControlId slider : kHandySliders) {
      // Only the third case locks ScrollBar9, through CheckBox9, and only then may it stay off
      // centre.
      const bool locked = slider == ControlId::ScrollBar9 && !c.locks.empty();
      if (!locked) {
        EXPECT_EQ(form().position(slider), 0) << ControlName(slider);
      }
    }
    // The lock is cleared for the next case, but ScrollBar9 stays at 100, which the checks below
    // rely on.
    for (const ControlId lock : c.locks) events.toggle(lock, false);
  }
  // The locked slider kept its offset: c11 of the layer at 440 - 440 * 0.4 * 100 / 750.
  EXPECT_EQ(form().position(ControlId::ScrollBar9), 100);
  // 440 - 440 x 0.4 x 100 / 750 = 416.53, shown as 416.5.
  EXPECT_EQ(form().text(ControlId::MaskEdit2), "416.5");
  EXPECT_EQ(model().c11SubMod, model().c11SubStart);
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(events.depth(), 0);
}

TEST_F(EventsTest, ModifiedToStartingMakesTheSliderValueTheNewCentre) {
  events.setPosition(ControlId::ScrollBar5, -750);
  takeRuns();
  // Copies the modified values into the starting ones and recentres ScrollBar5, which raises its
  // Change handler nested at depth 2.
  events.click(ControlId::Button8);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button8Click", 1}, {"ScrollBar5Change", 2}}));
  const std::pair<ControlId, const char*> expected[] = {
      {ControlId::Edit174, "694.4"}, {ControlId::MaskEdit13, "972.2"}, {ControlId::MaskEdit30, "416.6"},
      {ControlId::Edit176, "263.2"}, {ControlId::Edit189, "694.4"},
  };
  for (const auto& [id, text] : expected) EXPECT_EQ(form().text(id), text) << ControlName(id);
  EXPECT_EQ(form().position(ControlId::ScrollBar5), 0);

  // Nothing off centre: no slider event, no refresh.
  const auto pixels = canvas().pixels();
  // With every slider at 0, the click raises no slider event, so the canvas must stay exactly as
  // it was.
  events.click(ControlId::Button8);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button8Click", 1}}));
  EXPECT_EQ(canvas().pixels(), pixels);
}

// A starting constant with more digits than the displays keep tells the digit
// counts apart: "Take starting data" shows the layer's starting c44 with 10
// digits and every other text with 4; "modyfied->starting" shows all of them
// with 4. Layer c11 440.123: c44 (440.123 - 221) / 2 = 109.5615, range labels
// 1.4 x 440.123 = 616.1722 and 0.6 x 440.123 = 264.0738. One step up
// (position -1) gives 440.123 + 440.123 x 0.4 / 750 = 440.35773, c44 109.67887,
// range labels 616.50082 and 264.21464.
TEST_F(EventsTest, ANonRoundStartingConstantShowsTheDigitsOfEachDisplay) {
  using C = ControlId;
  using Texts = std::vector<std::pair<ControlId, const char*>>;
  const auto expect = [this](const Texts& texts) {
    for (const auto& [id, text] : texts) EXPECT_EQ(form().text(id), text) << ControlName(id);
  };
  form().setText(C::Edit165, "440.123");
  // "Take starting data" reads Edit165, so the digits entered there decide every value checked
  // below.
  events.click(C::Button5);
  expect({{C::Edit165, "440.123"},
          {C::MaskEdit23, "109.5615"},
          {C::MaskEdit15, "616.2"},
          {C::MaskEdit17, "264.1"},
          {C::MaskEdit2, "440.1"},
          {C::MaskEdit4, "109.6"}});

  // One step changes only the modified values; MaskEdit23 keeps the 10-digit starting c44.
  events.setPosition(C::ScrollBar9, -1);
  expect({{C::MaskEdit2, "440.4"}, {C::MaskEdit4, "109.7"}, {C::MaskEdit23, "109.5615"}});

  events.click(C::Button8);
  expect({{C::Edit165, "440.4"},
          {C::MaskEdit23, "109.7"},
          {C::MaskEdit15, "616.5"},
          {C::MaskEdit17, "264.2"},
          {C::MaskEdit2, "440.4"},
          {C::MaskEdit4, "109.7"}});
  EXPECT_EQ(form().position(C::ScrollBar9), 0);
  EXPECT_TRUE(faults.empty());
}

TEST_F(EventsTest, ModifiedToStartingLeavesALockedSliderAlone) {
  // CheckBox23 locks ScrollBar5, so Button8 must neither recentre it nor copy its value: Edit174
  // keeps 496 while Edit189 keeps 694.4.
  events.toggle(ControlId::CheckBox23, true);
  events.setPosition(ControlId::ScrollBar5, -750);
  takeRuns();
  events.click(ControlId::Button8);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button8Click", 1}}));
  EXPECT_EQ(form().position(ControlId::ScrollBar5), -750);
  EXPECT_EQ(form().text(ControlId::Edit174), "496");
  EXPECT_EQ(form().text(ControlId::Edit189), "694.4");
}

}  // namespace
}  // namespace bls::test
