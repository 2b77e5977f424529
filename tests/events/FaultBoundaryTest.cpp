#include "EventsFixture.h"
#include "model/HandyMode.h"
#include "numeric/Faults.h"

namespace bls::test {
namespace {

TEST_F(EventsTest, AZeroWavelengthStopsOneEventAndTheNextOneWorks) {
  form().setText(ControlId::Edit4, "0");
  EXPECT_TRUE(events.FormKeyPress(13));
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_FALSE(faults[0].empty());
  EXPECT_EQ(events.depth(), 0);
  // The refresh and the measured points before the fault stay; the frames,
  // the last step, never came.
  EXPECT_NE(canvas().pixel(DetGArea().left, DetGArea().top + 100), clBlack);

  form().setText(ControlId::Edit4, "532");
  refreshWindow(events.workspace().canvas);
  const auto detG = area(DetGArea());
  EXPECT_TRUE(events.FormKeyPress(13));
  EXPECT_EQ(faults.size(), 1u);
  EXPECT_NE(area(DetGArea()), detG);
  EXPECT_EQ(canvas().pixel(DetGArea().left, DetGArea().top + 100), clBlack);
}

TEST_F(EventsTest, AFaultInANestedSliderEventStopsTheOuterEventAndIsReportedOnce) {
  events.setPosition(ControlId::ScrollBar5, 200);
  events.setPosition(ControlId::ScrollBar9, 100);
  ASSERT_TRUE(faults.empty());
  const TFloat c11LayMod = model().c11LayMod;

  // A fine factor of 0 divides the g correlator by zero at the end of the
  // ScrollBar5 sequence that "Take starting data" raises.
  form().setText(ControlId::Edit231, "0");
  takeRuns();
  events.click(ControlId::Button5);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button5Click", 1}, {"ScrollBar5Change", 2}}));
  EXPECT_EQ(faults, (std::vector<std::string>{kDivisionByZeroText}));
  EXPECT_EQ(events.depth(), 0);
  // What ran before the fault stays; the rest of the click never ran.
  EXPECT_EQ(form().position(ControlId::ScrollBar5), 0);
  EXPECT_EQ(form().text(ControlId::Edit189), "496");
  EXPECT_EQ(form().position(ControlId::ScrollBar9), 100);
  // ApplySliders never reached ScrollBar9: the layer c11 keeps its slider value.
  EXPECT_EQ(model().c11LayMod, c11LayMod);

  form().setText(ControlId::Edit231, "10");
  events.click(ControlId::Button5);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"Button5Click", 1}, {"ScrollBar9Change", 2}}));
  EXPECT_EQ(faults.size(), 1u);
  EXPECT_EQ(form().position(ControlId::ScrollBar9), 0);
  EXPECT_EQ(form().text(ControlId::MaskEdit2), "440");
}

TEST_F(EventsTest, AFaultWithoutAReporterStillEndsTheEventCleanly) {
  events.setFaultReporter(nullptr);
  form().setText(ControlId::Edit4, "0");
  EXPECT_TRUE(events.FormKeyPress(27));  // no reporter: nothing to call, no crash
  EXPECT_EQ(events.depth(), 0);
}

}  // namespace
}  // namespace bls::test
