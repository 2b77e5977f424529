/*
 * Tests redrawPlots on the default workspace. It checks the one-decimal bulk velocity displays and
 * the full-height blue marker in the det_g plot for each shown velocity strictly inside the scan
 * range. It also checks that the scan's file is written, and which floating-point fault a zero
 * density or negative modulus raises. Separate tests cover BulkVelocity and the text a velocity
 * range slider writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "dispersion/BulkVelocities.h"
#include "dispersion/Redraw.h"
#include "events/Sequences.h"
#include "numeric/Faults.h"
#include "support/Defaults.h"
#include "support/Files.h"
#include "support/Pixels.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

// The det_g plot area, Bevel3, and the rows of a full-height marker.
constexpr int kLeft = 449, kTop = 401, kRight = 863, kBottom = 666;

class RedrawTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeDefaults(ws); }
  // Counts pixels of one colour inside the det_g plot rectangle; the right and bottom bounds are
  // exclusive.
  int inPlot(Rgb color) const { return CountInRect(ws.canvas, kLeft, kTop, kRight, kBottom, color); }
  ScratchDirectory directory;
  Workspace ws;
};

TEST_F(RedrawTest, DefaultBulkVelocitiesAreShownAndOnlyTheLayerTransverseIsMarked) {
  redrawPlots(ws);
  // The displays show one decimal. The model keeps the full values, as checked below.
  EXPECT_EQ(ws.form.text(ControlId::Edit192), "6427.3");
  EXPECT_EQ(ws.form.text(ControlId::Edit191), "11177.5");
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit12), "3187.4");
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit1), "6389.4");
  // The fields keep the computed values, not the one-decimal texts.
  EXPECT_NEAR(static_cast<double>(ws.model.vTSubstrate), 6427.2719, 1e-3);
  EXPECT_NEAR(static_cast<double>(ws.model.vLSubstrate), 11177.5, 0.05);
  EXPECT_NEAR(static_cast<double>(ws.model.vTLayer), 3187.4, 0.05);
  EXPECT_NEAR(static_cast<double>(ws.model.vLLayer), 6389.4, 0.05);

  // 3187.4 m/s: column 449 + 414 * 187.4 / 3000 = 474.86, rows 402 ... 664.
  EXPECT_EQ(CountInRect(ws.canvas, 474, 402, 475, 665, clBlue), 263);
  // All the blue in the plot is that single column, so no other velocity got a marker, and no lime
  // is drawn.
  EXPECT_EQ(inPlot(clBlue), 263);
  EXPECT_EQ(inPlot(clLime), 0);
  // The blue pen is left on the canvas after the redraw.
  EXPECT_EQ(ws.canvas.penColor(), clBlue);
  // The scan ran: its file and its marks are there.
  EXPECT_EQ(CrLfLines(ReadBytes("test.txt")).size(), 150u);
  EXPECT_GT(inPlot(clRed), 0);
}

TEST_F(RedrawTest, MarkerNeedsTheShownVelocityStrictlyInsideTheScanRange) {
  struct Case {
    const char* vMin;
    const char* vMax;
    int blue;
  };
  // A marker spans rows 402 to 664, which is 263 pixels. In the last case both layer velocities,
  // 3187.4 and 6389.4, lie inside the range, giving two markers.
  const Case cases[] = {
      {"3187.4", "6000", 0},    // equal to v_min: not drawn
      {"3187.3", "6000", 263},  // the shown 3187.4, not 3187.37..., counts
      {"3000", "3187.4", 0},    // equal to v_max: not drawn
      {"3000", "6389.5", 2 * 263},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vMin) + " .. " + c.vMax);
    ws.canvas.clear(clSilver);
    ws.form.setText(ControlId::Edit180, c.vMin);
    ws.form.setText(ControlId::Edit181, c.vMax);
    redrawPlots(ws);
    EXPECT_EQ(inPlot(clBlue), c.blue);
  }
}

TEST_F(RedrawTest, ZeroDensityAndNegativeModulusFault) {
  struct Case {
    ControlId edit;
    const char* text;
    const char* fault;
  };
  // Zero or empty density text divides by zero. A c44 display of -109.5, the negative of the
  // default, takes a square root of a negative number.
  const Case cases[] = {
      {ControlId::Edit1, "0", kDivisionByZeroText},
      {ControlId::Edit5, "", kDivisionByZeroText},
      {ControlId::MaskEdit4, "-109.5", kInvalidOperationText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ControlName(c.edit));
    // Each case uses a fresh workspace, so one case's broken edit cannot carry into the next.
    Workspace fresh;
    TakeDefaults(fresh);
    fresh.form.setText(c.edit, c.text);
    try {
      redrawPlots(fresh);
      // Getting here means redrawPlots returned without throwing.
      ADD_FAILURE() << "no fault";
    } catch (const FloatingPointFault& fault) {
      EXPECT_STREQ(fault.what(), c.fault);
    }
  }
}

TEST(BulkVelocity, SquareRootOfModulusOverDensity) {
  Form form;
  form.setText(ControlId::MaskEdit4, "9");
  form.setText(ControlId::Edit5, "1000");
  // The modulus is read in GPa: sqrt(9e9 / 1000) = 3000 m/s. A zero modulus gives 0, while a zero
  // density throws.
  EXPECT_EQ(BulkVelocity(form, ControlId::MaskEdit4, ControlId::Edit5), 3000);
  form.setText(ControlId::MaskEdit4, "0");
  EXPECT_EQ(BulkVelocity(form, ControlId::MaskEdit4, ControlId::Edit5), 0);
  form.setText(ControlId::Edit5, "0");
  EXPECT_THROW(BulkVelocity(form, ControlId::MaskEdit4, ControlId::Edit5), FloatingPointFault);
}

TEST(VelocityRangeSliders, PositionWithFourSignificantDigits) {
  struct Case {
    ControlId slider;
    int position;
    ControlId edit;
    const char* text;
  };
  // The slider position is written with four significant digits, so 12346 becomes "1.235e+04" and
  // 10000 becomes "1e+04".
  const Case cases[] = {
      {ControlId::ScrollBar1, 3000, ControlId::Edit180, "3000"},
      {ControlId::ScrollBar1, 1, ControlId::Edit180, "1"},
      {ControlId::ScrollBar2, 12346, ControlId::Edit181, "1.235e+04"},
      {ControlId::ScrollBar2, 10000, ControlId::Edit181, "1e+04"},
      {ControlId::ScrollBar2, 4000, ControlId::Edit181, "4000"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    ws.form.setPosition(c.slider, c.position);
    setVelocityRangeFromSlider(ws, c.slider);
    EXPECT_EQ(ws.form.text(c.edit), c.text) << c.position;
    // Only the edit tied to the slider changes. The other keeps a fresh workspace's default text.
    const ControlId other = c.edit == ControlId::Edit180 ? ControlId::Edit181 : ControlId::Edit180;
    EXPECT_EQ(ws.form.text(other), Workspace().form.text(other));
  }
}

}  // namespace
}  // namespace bls::test
