#include "EventsFixture.h"
#include "plotting/Canvas.h"

namespace bls::test {
namespace {

TEST_F(EventsTest, StartUpWritesTheConstantAndAxisTexts) {
  const std::pair<ControlId, const char*> expected[] = {
      {ControlId::Edit189, "496"},       // substrate c11, modified
      {ControlId::Edit193, "164"},       // substrate c44, modified: (496 - 168) / 2
      {ControlId::MaskEdit2, "440"},     // layer c11, modified
      {ControlId::MaskEdit23, "109.5"},  // layer c44, starting
      {ControlId::MaskEdit13, "694.4"},  // range labels: 1.4 and 0.6 times the start
      {ControlId::MaskEdit30, "297.6"}, {ControlId::MaskEdit15, "616"},
      {ControlId::MaskEdit17, "264"},   {ControlId::Edit199, "3000"},  // dispersion plot, v_min tick
      {ControlId::Edit198, "6000"},                                    // dispersion plot, v_max tick
      {ControlId::Edit202, "3000"},                                    // det_g plot, v_min tick
      {ControlId::Edit208, "6000"},                                    // det_g plot, v_max tick
  };
  for (const auto& [id, text] : expected) EXPECT_EQ(form().text(id), text) << ControlName(id);
  EXPECT_EQ(model().c11SubMod, 496.0L);
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(events.depth(), 0);
}

TEST_F(EventsTest, StartUpLeavesThePlotAreasEmpty) {
  // The frames FormCreate draws are lost at the window's first paint.
  Canvas bare;
  refreshWindow(bare);
  EXPECT_EQ(canvas().pixels(), bare.pixels());
}

TEST_F(EventsTest, FormCreateAgainKeepsTheStartUpState) {
  events.FormCreate();
  Canvas bare;
  refreshWindow(bare);
  EXPECT_EQ(canvas().pixels(), bare.pixels());
  EXPECT_EQ(form().text(ControlId::Edit189), "496");
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"FormCreate", 1}}));
}

}  // namespace
}  // namespace bls::test
