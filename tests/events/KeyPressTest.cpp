/*
 * Checks the form's key handler: Enter (13) and Escape (27) redraw both plots and return true,
 * while each other key tried returns false, paints nothing and runs no handler.
 */
#include "EventsFixture.h"

namespace bls::test {
namespace {

TEST_F(EventsTest, EnterAndEscapeRedrawBothPlotsAndAreConsumed) {
  for (const int key : {13, 27}) {
    // A fresh canvas before each key, so the second key must redraw by itself rather than match
    // the first key's picture.
    events.workspace().canvas = Canvas();
    refreshWindow(events.workspace().canvas);
    const auto detGBefore = area(DetGArea());
    const auto dispersionBefore = area(DispersionArea());
    EXPECT_TRUE(events.FormKeyPress(key)) << key;
    EXPECT_NE(area(DetGArea()), detGBefore) << key;
    EXPECT_NE(area(DispersionArea()), dispersionBefore) << key;
    // The frames are the last drawing of the sequence.
    EXPECT_EQ(canvas().pixel(DetGArea().left, DetGArea().top + 100), clBlack) << key;
    EXPECT_EQ(canvas().pixel(DispersionArea().left + 100, DispersionArea().top), clBlack) << key;
  }
  EXPECT_TRUE(faults.empty());
}

TEST_F(EventsTest, OtherKeysPassOnAndDrawNothing) {
  const auto pixels = canvas().pixels();
  // The revision catches a repaint that leaves the same pixels.
  const auto revision = canvas().revision();
  const int keys[] = {0, 8, 10, 32, 'a', '0', 26, 28, 127};
  for (const int key : keys) EXPECT_FALSE(events.FormKeyPress(key)) << key;
  EXPECT_EQ(canvas().pixels(), pixels);
  EXPECT_EQ(canvas().revision(), revision);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace bls::test
