/*
 * Tests how FormEvents dispatches control events. Sliders, radio groups, buttons and check boxes
 * must each run their named handler once, as recorded by takeRuns. Several tests also check that
 * the canvas areas those handlers redraw actually change. The EventsTest fixture collects reported
 * faults, and most tests require that none occur. One test builds its own windows to check that
 * the bulk velocity lines follow the "Show bulk velocities" check box across every event that
 * redraws.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EventsFixture.h"
#include "plotting/PlotAreas.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

TEST_F(EventsTest, TrackBarWritesTheFineFactorWithThreeDigits) {
  events.FormKeyPress(13);  // a scan first: the correlator needs the laser line in metres
  // Positions are shown with three significant digits, so 1000 becomes "1e+03". Position 0 shows
  // "1", the same as position 1.
  const std::pair<int, const char*> cases[] = {{1000, "1e+03"}, {999, "999"}, {20, "20"}, {1, "1"}, {0, "1"}};
  for (const auto& [position, text] : cases) {
    events.setPosition(ControlId::TrackBar1, position);
    EXPECT_EQ(form().text(ControlId::Edit231), text) << position;
  }
  EXPECT_TRUE(faults.empty());

  // The correlator reads the text back: 1000 divides by 1000.
  events.setPosition(ControlId::TrackBar1, 10);
  const TFloat atTen = model().gCorrelator;
  events.setPosition(ControlId::TrackBar1, 1000);
  // Going from position 10 to 1000 divides by 100 times more, so the correlator at 1000 times 100
  // equals the value at 10.
  EXPECT_NEAR(static_cast<double>(model().gCorrelator * 100 / atTen), 1.0, 1e-15);
}

TEST_F(EventsTest, RadioGroupsRaiseTheirEventOnlyForANewItem) {
  // Selecting the item a group already has runs nothing, and RadioGroup1 only stores its index.
  events.selectItem(ControlId::RadioGroup3, 4);  // already "Angle_5"
  events.selectItem(ControlId::RadioGroup4, 0);
  events.selectItem(ControlId::RadioGroup1, 2);  // read by the map only
  EXPECT_TRUE(takeRuns().empty());
  EXPECT_EQ(form().itemIndex(ControlId::RadioGroup1), 2);

  const auto detG = area(DetGArea());
  events.selectItem(ControlId::RadioGroup3, 3);
  events.selectItem(ControlId::RadioGroup4, 1);
  // Each group changed to a new item runs its handler once, and the det_g plot is redrawn.
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"RadioGroup3Click", 1}, {"RadioGroup4Click", 1}}));
  EXPECT_NE(area(DetGArea()), detG);
}

TEST_F(EventsTest, ButtonsAndCheckBoxesReachTheirHandlers) {
  int closeRequests = 0;
  // Button2's close request goes through this callback. Clicking a non-button or toggling
  // CheckBox21 or CheckBox22 records no run.
  events.setCloseRequest([&closeRequests] { ++closeRequests; });
  events.click(ControlId::Button2);
  EXPECT_EQ(closeRequests, 1);
  events.toggle(ControlId::CheckBox21, true);  // read by the slider events only
  events.toggle(ControlId::CheckBox22, false);
  events.click(ControlId::Edit4);  // not a button: nothing
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button2Click", 1}}));

  events.toggle(ControlId::CheckBox26, true);
  events.toggle(ControlId::CheckBox26, false);
  // CheckBox26 runs its handler on each toggle, both on and off.
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"CheckBox26Click", 1}, {"CheckBox26Click", 1}}));
}

TEST_F(EventsTest, BulkLinesComeAndGoWithTheirCheckBox) {
  events.FormKeyPress(13);
  const auto before = area(DispersionArea());
  events.toggle(ControlId::CheckBox25, true);
  EXPECT_NE(area(DispersionArea()), before);
  events.toggle(ControlId::CheckBox25, false);
  const auto erased = area(DispersionArea());
  // Unchecking leaves no lime or blue bulk line pixel in the dispersion plot.
  EXPECT_EQ(std::count(erased.begin(), erased.end(), clLime), 0);
  EXPECT_EQ(std::count(erased.begin(), erased.end(), clBlue), 0);
  EXPECT_TRUE(faults.empty());
}

// With "Show bulk velocities" checked every event that ends with the bulk
// lines draws them after its redraw; without it none does. With the defaults
// only the layer's vT, sqrt(109.5e9 / 10778) = 3187.4 m/s, lies in the plot:
// row 401 + trunc((6000 - 3187.4) * 262 / 3000) = 646 (the velocity sliders
// below move it less than a pixel), from column 42 to 42 + 253 = 295, whose
// end pixel a line leaves.
TEST(BulkLines, EventsThatEndWithThemDrawThemWhenShown) {
  using C = ControlId;
  struct Case {
    const char* name;
    std::function<void(FormEvents&)> event;
  };
  const Case cases[] = {
      {"Redraw", [](FormEvents& e) { e.Button1Click(); }},
      {"v_min slider", [](FormEvents& e) { e.setPosition(C::ScrollBar1, 2999); }},
      {"v_max slider", [](FormEvents& e) { e.setPosition(C::ScrollBar2, 6001); }},
      {"Min slider", [](FormEvents& e) { e.setPosition(C::ScrollBar3, 2); }},
      {"Max slider", [](FormEvents& e) { e.setPosition(C::ScrollBar4, 2); }},
      {"Handy Mode slider", [](FormEvents& e) { e.setPosition(C::ScrollBar5, 10); }},
  };
  using PixelSet = std::set<std::pair<int, int>>;
  PixelSet line;
  for (int x = 42; x <= 294; ++x) line.insert({x, 646});
  for (const Case& c : cases) {
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.name << (shown ? ", shown" : ", not shown"));
      // Each case and setting gets its own directory, window and fault list, so no files, canvas
      // or faults are shared between runs.
      ScratchDirectory directory;
      FormEvents events;
      std::vector<std::string> faults;
      events.setFaultReporter([&faults](const std::string& text) { faults.push_back(text); });
      // The box is set on the form directly, so no CheckBox25 event draws lines before the event
      // under test.
      events.workspace().form.setChecked(C::CheckBox25, shown);
      c.event(events);
      EXPECT_EQ(faults, std::vector<std::string>{});
      PixelSet blue;
      const PixelRect& area = DispersionArea();
      for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
          if (events.workspace().canvas.pixel(x, y) == clBlue) blue.insert({x, y});
      EXPECT_EQ(blue, shown ? line : PixelSet{});
    }
  }
}

TEST_F(EventsTest, CorrelationsOfAnUnmappedPairChangeOnlyTheClosingFrameInTheMap) {
  events.FormKeyPress(13);
  events.selectItem(ControlId::RadioGroup1, 2);  // "c11_L" after "c12_S": not mapped
  events.selectItem(ControlId::RadioGroup2, 1);
  const std::string xLabel = form().text(ControlId::Edit224);
  const auto before = area(MapArea());
  events.click(ControlId::Button6);
  const auto after = area(MapArea());
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(form().text(ControlId::Edit224), xLabel);
  // The frame (536, 80)-(760, 304) reaches into the map area with its right
  // column x = 759 and the ends of its top and bottom rows.
  int changed = 0;
  for (int y = 0; y < MapArea().height; ++y) {
    for (int x = 0; x < MapArea().width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * MapArea().width + x);
      if (after[i] == before[i]) continue;
      ++changed;
      const int cx = MapArea().left + x, cy = MapArea().top + y;
      // The frame's right column is at x = 759. Its top and bottom rows are y = 80 and y = 303,
      // the bottom being 304 minus one.
      const bool onFrame = cx == 759 || ((cy == 80 || cy == 303) && cx <= 759);
      EXPECT_TRUE(onFrame) << cx << "," << cy;
      EXPECT_EQ(after[i], clBlack) << cx << "," << cy;
    }
  }
  // The change must be more than a few stray pixels: the frame's right column alone spans 224
  // rows.
  EXPECT_GT(changed, 200);
  // The whole right column of the frame is checked on the canvas itself, not only the part inside
  // the map area.
  for (int cy = 80; cy < 304; ++cy) EXPECT_EQ(canvas().pixel(759, cy), clBlack) << cy;
}

TEST_F(EventsTest, EveryEventControlReachesItsOwnHandler) {
  const std::pair<ControlId, const char*> buttons[] = {
      {ControlId::Button1, "Button1Click"}, {ControlId::Button4, "Button4Click"},
      {ControlId::Button5, "Button5Click"}, {ControlId::Button6, "Button6Click"},
      {ControlId::Button7, "Button7Click"}, {ControlId::Button8, "Button8Click"},
  };
  for (const auto& [button, handler] : buttons) {
    events.click(button);
    EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{handler, 1}})) << ControlName(button);
  }
  const std::pair<ControlId, int> sliders[] = {
      {ControlId::ScrollBar1, 2500}, {ControlId::ScrollBar2, 7000}, {ControlId::ScrollBar3, 1000},
      {ControlId::ScrollBar4, 1000}, {ControlId::ScrollBar5, 10},   {ControlId::ScrollBar6, 10},
      {ControlId::ScrollBar9, 10},   {ControlId::ScrollBar10, 10},  {ControlId::TrackBar1, 50},
  };
  for (const auto& [slider, position] : sliders) {
    events.setPosition(slider, position);
    // Each slider's handler name is its control name followed by "Change", and it runs once per
    // new position.
    EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{std::string(ControlName(slider)) + "Change", 1}}))
        << ControlName(slider);
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace bls::test
