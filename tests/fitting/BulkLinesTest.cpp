/*
 * Checks the bulk-velocity lines on the window's canvas after the defaults are taken: which lines
 * appear as blue horizontal runs of 253 pixels, how the velocity bounds (inclusive at both ends)
 * pick them, that erasing restores the exact background, and that a floating-point fault keeps
 * lines already drawn. Each test starts from a plain silver canvas so that only the lines are
 * counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "fitting/BulkLines.h"
#include "numeric/Faults.h"
#include "support/Defaults.h"
#include "support/Pixels.h"

namespace bls::test {
namespace {

// Counts pixels of one colour over the whole canvas.
int Everywhere(const Canvas& canvas, Rgb color) {
  return CountInRect(canvas, 0, 0, Canvas::kWidth, Canvas::kHeight, color);
}

class BulkLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing after the defaults removes any drawing they leave, so blue counts see only bulk
    // lines.
    TakeDefaults(ws);
    // Without the plot frames that "Take starting data" draws.
    ws.canvas.clear(clSilver);
  }
  Workspace ws;
};

TEST_F(BulkLinesTest, DefaultsDrawOnlyTheLayerTransverseLine) {
  drawBulkLines(ws);
  // 3187.41 m/s on the 3000 ... 6000 axis of 262 rows: row 401 + 262 *
  // (6000 - v) / 3000 = 646.6; columns 42 up to the end pixel 295.
  EXPECT_EQ(CountInRect(ws.canvas, 42, 646, 295, 647, clBlue), 253);
  // The run covers columns 42 to 294: 253 pixels, with neither end column included.
  EXPECT_NE(ws.canvas.pixel(295, 646), clBlue);
  EXPECT_NE(ws.canvas.pixel(41, 646), clBlue);
  // Only the layer's transverse line is drawn; no lime line appears.
  EXPECT_EQ(Everywhere(ws.canvas, clBlue), 253);
  EXPECT_EQ(Everywhere(ws.canvas, clLime), 0);
  EXPECT_NEAR(static_cast<double>(ws.model.vTSubstrate), 6427.27, 0.01);
  EXPECT_NEAR(static_cast<double>(ws.model.vLSubstrate), 11177.5, 0.05);
  EXPECT_NEAR(static_cast<double>(ws.model.vTLayer), 3187.41, 0.01);
  EXPECT_NEAR(static_cast<double>(ws.model.vLLayer), 6389.4, 0.05);
  EXPECT_EQ(ws.model.dispXMin, 100 * 0.7L);
  EXPECT_EQ(ws.model.dispVMax, 6000);
}

TEST_F(BulkLinesTest, RangeTestIncludesBothBounds) {
  // Layer velocities of exactly 3000 and 5000 m/s.
  ws.form.setText(ControlId::MaskEdit4, "9");
  ws.form.setText(ControlId::MaskEdit2, "25");
  ws.form.setText(ControlId::Edit5, "1000");
  struct Case {
    bool coupled;
    const char* vMin;
    const char* vMax;
    int lines;
  };
  const Case cases[] = {
      {true, "3000", "5000", 2},  {true, "3000.001", "5000", 1},      {true, "3000", "4999.999", 1},
      {false, "3000", "5000", 2}, {false, "3000.001", "4999.999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.coupled ? "coupled " : "own ") + c.vMin + " .. " + c.vMax);
    ws.canvas.clear(clSilver);
    ws.form.setChecked(ControlId::CheckBox22, c.coupled);
    // The range that does not count is left wide open.
    ws.form.setText(c.coupled ? ControlId::Edit180 : ControlId::Edit173, c.vMin);
    ws.form.setText(c.coupled ? ControlId::Edit181 : ControlId::Edit177, c.vMax);
    ws.form.setText(c.coupled ? ControlId::Edit173 : ControlId::Edit180, "1000");
    ws.form.setText(c.coupled ? ControlId::Edit177 : ControlId::Edit181, "8000");
    drawBulkLines(ws);
    EXPECT_EQ(Everywhere(ws.canvas, clBlue), 253 * c.lines);
  }
}

TEST_F(BulkLinesTest, EraseCoversExactlyTheDrawnPixelsAndWhatLiesOnThem) {
  const std::vector<Rgb> blank = ws.canvas.pixels();
  drawBulkLines(ws);
  // A foreign pixel on the line must also go back to silver on erase.
  ws.canvas.setPixel(100, 646, clBlack);
  eraseBulkLines(ws);
  EXPECT_TRUE(ws.canvas.pixels() == blank);
  EXPECT_EQ(ws.canvas.penColor(), clSilver);
}

TEST_F(BulkLinesTest, FaultsStopAtTheBadVelocityAndKeepEarlierLines) {
  ws.form.setText(ControlId::Edit1, "0");
  try {
    drawBulkLines(ws);
    ADD_FAILURE() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_STREQ(fault.what(), kDivisionByZeroText);
  }
  // The fault comes before any line is drawn.
  EXPECT_EQ(Everywhere(ws.canvas, clBlue), 0);

  ws.form.setText(ControlId::Edit1, "3970");
  ws.form.setText(ControlId::MaskEdit2, "-440");  // the last of the four
  try {
    drawBulkLines(ws);
    ADD_FAILURE() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_STREQ(fault.what(), kInvalidOperationText);
  }
  // Lines drawn before the fault stay, here the single default line.
  EXPECT_EQ(Everywhere(ws.canvas, clBlue), 253);

  ws.form.setText(ControlId::MaskEdit2, "440");
  ws.form.setText(ControlId::Edit167, "1.45");
  EXPECT_THROW(drawBulkLines(ws), FloatingPointFault);
}

}  // namespace
}  // namespace bls::test
