// Long operations inside events: they report to the monitor the window sets,
// and a cancel stops the rest of the event like a fault, without a report.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EventsFixture.h"
#include "support/RecordingMonitor.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

int PixelsOfColour(const std::vector<Rgb>& pixels, Rgb colour) {
  int count = 0;
  for (const Rgb pixel : pixels) count += pixel == colour ? 1 : 0;
  return count;
}

// The map's closing frame runs down x = 759 along the map area's left edge.
constexpr int kFrameColumn = 759;

TEST_F(EventsTest, ACancelledMapStopsItsEventWithoutAReportAndShowsTheRestoredCorrelator) {
  events.Button7Click();  // "det_g": the correlator of the constants as they stand
  const std::string shown = form().text(ControlId::MaskEdit41);
  const Model before = model();

  for (const int cancelAt : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "cancel at report " << cancelAt);
    RecordingMonitor monitor(cancelAt);
    events.setProgressMonitor(&monitor);
    form().setItemIndex(ControlId::RadioGroup5, 2);  // "M": reports at 0, 1024, 2048, ...
    refreshWindow(events.workspace().canvas);
    takeRuns();
    events.Button6Click();
    events.setProgressMonitor(nullptr);

    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button6Click", 1}}));
    EXPECT_EQ(monitor.titles, (std::vector<std::string>{"det_g scan", "Cij correlations"}));
    EXPECT_EQ(monitor.ends, 2);
    const bool cancelled = cancelAt > 0;
    // The grid and the frame come after the cells: a cancel never reaches them.
    EXPECT_EQ(canvas().pixel(kFrameColumn, 150) == clBlack, !cancelled);
    EXPECT_EQ(form().text(ControlId::MaskEdit41), shown);
    EXPECT_EQ(model().c11SubMod, before.c11SubMod);
    EXPECT_EQ(model().c12SubMod, before.c12SubMod);
    EXPECT_EQ(model().c44SubMod, before.c44SubMod);
    EXPECT_EQ(model().gCorrelator, before.gCorrelator);
  }
}

TEST_F(EventsTest, ACancelledCoupledDispersionRunStopsTheSliderEvent) {
  form().setChecked(ControlId::CheckBox21, true);  // a dispersion run per move
  form().setChecked(ControlId::CheckBox25, true);  // then the bulk lines (the layer's vT in blue)
  int position = 0;
  for (const int cancelAt : {0, 1, 3}) {
    SCOPED_TRACE(::testing::Message() << "cancel at report " << cancelAt);
    RecordingMonitor monitor(cancelAt);
    events.setProgressMonitor(&monitor);
    position += 40;
    events.setPosition(ControlId::ScrollBar5, position);
    events.setProgressMonitor(nullptr);

    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(monitor.titles, (std::vector<std::string>{"det_g scan", "det_g scan", "Dispersion curves"}));
    const bool cancelled = cancelAt > 0;
    if (cancelled) {
      EXPECT_EQ(static_cast<int>(monitor.reports.size()), cancelAt);
    }
    // The correlator ran before the curves; the bulk lines come after them.
    EXPECT_FALSE(form().text(ControlId::MaskEdit41).empty());
    EXPECT_EQ(PixelsOfColour(area(DispersionArea()), clBlue) > 0, !cancelled);
  }
}

// Long work is not refused, however long: it starts, reports its planned
// count and stops at Cancel. Each case needs more than ten million det_g
// evaluations; the counts are worked out by hand.
TEST(LongWork, RunsOfAnyLengthStartAndStopAtCancel) {
  using C = ControlId;
  struct Case {
    const char* name;
    std::vector<std::pair<C, const char*>> texts;
    void (FormEvents::*event)();
    std::string title;
    // The planned count lies in [least, most].
    std::int64_t least;
    std::int64_t most;
  };
  const Case cases[] = {
      // (6000 - 3000) / 2^-13 samples.
      {"det_g scan",
       {{C::Edit179, "0.0001220703125"}},
       &FormEvents::Button7Click,
       "det_g scan",
       24576000,
       24576000},
      // ceil(88 / 0.003) = 29334 angles of 150 velocity steps: 13.2 million
      // det_g evaluations.
      {"dispersion run",
       {{C::Edit188, "0.003"}},
       &FormEvents::Button4Click,
       "Dispersion curves",
       4400100,
       4400100},
      // "c12_S" against "c11_L" at "XL" with a tenth angle: s = 134.4 / 448 =
      // 0.3 GPa, 447 columns below 235.2 - s (448 if the rounding of the
      // quotient lands above 447), rows from 264 + 4 s below 616: ceil(350.8 /
      // 0.3) = 1170; 20 det_g evaluations a cell, over 10.4 million.
      {"correlation map",
       {{C::RadioGroup1, "1"}, {C::RadioGroup2, "2"}, {C::RadioGroup5, "3"}, {C::Edit60, "70"}},
       &FormEvents::Button6Click,
       "Cij correlations",
       447 * 1170,
       448 * 1170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    FormEvents events;
    std::vector<std::string> faults;
    events.setFaultReporter([&faults](const std::string& text) { faults.push_back(text); });
    Form& form = events.workspace().form;
    for (const auto& [id, text] : c.texts) {
      if (KindOf(id) == ControlKind::RadioGroup) {
        form.setItemIndex(id, std::stoi(text));
      } else {
        form.setText(id, text);
      }
    }
    events.Button5Click();  // the tenth angle into the model
    RecordingMonitor monitor(1);
    events.setProgressMonitor(&monitor);
    (events.*c.event)();
    events.setProgressMonitor(nullptr);

    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(monitor.totals.size(), 1u) << "one report, then the cancel";
    if (monitor.totals.empty()) continue;
    EXPECT_EQ(monitor.titles.back(), c.title);
    EXPECT_GE(monitor.totals[0], c.least);
    EXPECT_LE(monitor.totals[0], c.most);
  }
}

TEST_F(EventsTest, ACancelInANestedSliderEventStopsTheOuterEvent) {
  events.setPosition(ControlId::ScrollBar5, 200);
  events.setPosition(ControlId::ScrollBar9, 100);
  form().setChecked(ControlId::CheckBox21, true);
  RecordingMonitor monitor(1);
  events.setProgressMonitor(&monitor);
  takeRuns();
  events.click(ControlId::Button5);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button5Click", 1}, {"ScrollBar5Change", 2}}));
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(events.depth(), 0);
  // "Take starting data" never reached the second slider.
  EXPECT_EQ(form().position(ControlId::ScrollBar5), 0);
  EXPECT_EQ(form().position(ControlId::ScrollBar9), 100);
}

}  // namespace
}  // namespace bls::test
