#include <functional>

#include "EventsFixture.h"
#include "model/HandyMode.h"
#include "numeric/Faults.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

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

// Extreme zooms put the measured-velocity marks, the bulk markers, the bulk
// lines, the dispersion dots or the zero line more than 2^31 pixels away:
// none of them paints anything, so none may stop the event. Each event must
// give what it gives with a milder zoom that paints the same nothing: the
// same picture, scan file, det_g, bulk velocities and g correlator.
TEST(UnpaintedDrawing, ExtremeZoomsRunTheEventAsAMilderOneDoes) {
  using C = ControlId;
  struct Case {
    const char* name;
    // Settings of both runs, then the event.
    std::function<void(Form&)> prepare;
    C edit;
    const char* extreme;
    const char* milder;
    std::function<void(FormEvents&)> event;
  };
  const auto defaults = [](Form&) {};
  // The dispersion plot's own velocity range, apart from the det_g scan's.
  const auto uncoupled = [](Form& form) { form.setChecked(C::CheckBox22, false); };
  const auto uncoupledWithBulkLines = [](Form& form) {
    form.setChecked(C::CheckBox22, false);
    form.setChecked(C::CheckBox25, true);
  };
  const auto absMode = [](Form& form) {
    form.setItemIndex(C::RadioGroup4, 1);
    form.setText(C::Edit164, "3.6e70");
  };
  const auto enter = [](FormEvents& e) { e.FormKeyPress(13); };
  const auto redraw = [](FormEvents& e) { e.Button1Click(); };
  const auto dispersions = [](FormEvents& e) { e.Button4Click(); };
  // v_max: every mark, marker, line and dot lies beyond it. Max: the curve
  // stays below Min, and the zero line lies below the plot.
  const Case cases[] = {
      {"marks and bulk markers", defaults, C::Edit181, "3000.0001", "3001", enter},
      {"bulk lines", uncoupledWithBulkLines, C::Edit177, "3000.0001", "3001", redraw},
      {"dispersion dots", uncoupled, C::Edit177, "3000.0001", "3001", dispersions},
      {"zero line", absMode, C::Edit178, "3.6000001e70", "3.7e70", enter},
  };
  struct Outcome {
    std::vector<std::string> faults;
    std::vector<Rgb> pixels;
    std::string scanFile;
    std::vector<std::string> texts;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [&c](const char* text) {
      ScratchDirectory directory;
      FormEvents e;
      Outcome out;
      e.setFaultReporter([&out](const std::string& fault) { out.faults.push_back(fault); });
      c.prepare(e.workspace().form);
      e.workspace().form.setText(c.edit, text);
      c.event(e);
      out.pixels = e.workspace().canvas.pixels();
      out.scanFile = ReadBytes("test.txt");
      for (C id : {C::MaskEdit48, C::Edit192, C::Edit191, C::MaskEdit12, C::MaskEdit1, C::MaskEdit41}) {
        out.texts.push_back(e.workspace().form.text(id));
      }
      return out;
    };
    const Outcome extreme = run(c.extreme);
    const Outcome milder = run(c.milder);
    EXPECT_EQ(extreme.faults, std::vector<std::string>{});
    ASSERT_EQ(milder.faults, std::vector<std::string>{});
    EXPECT_TRUE(extreme.pixels == milder.pixels) << "the pictures differ";
    EXPECT_EQ(extreme.scanFile, milder.scanFile);
    EXPECT_EQ(extreme.texts, milder.texts);
  }
}

TEST_F(EventsTest, AFaultWithoutAReporterStillEndsTheEventCleanly) {
  events.setFaultReporter(nullptr);
  form().setText(ControlId::Edit4, "0");
  EXPECT_TRUE(events.FormKeyPress(27));  // no reporter: nothing to call, no crash
  EXPECT_EQ(events.depth(), 0);
}

}  // namespace
}  // namespace bls::test
