/*
 * Checks what TakeStartingData writes: the default displays, the angle and frequency table copied
 * into the model, and the stored starting constants. It also checks that the S_2 to S_4 cells are
 * never read, and that number fields are read only as far as they parse. Each test builds a fresh
 * Workspace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/StartingData.h"
#include "support/ModelComparison.h"

namespace bls::test {
namespace {

// Each constant is shown with its limits at ± handyRange: 496 gives 694.4 and 297.6, and 440 gives
// 616 and 264. The derived c44 displays are (496 - 168) / 2 = 164 and (440 - 221) / 2 = 109.5.
TEST(TakeStartingData, DefaultDisplays) {
  Workspace ws;
  TakeStartingData(ws);
  const std::pair<ControlId, const char*> expected[] = {
      {ControlId::MaskEdit23, "109.5"}, {ControlId::MaskEdit13, "694.4"}, {ControlId::MaskEdit30, "297.6"},
      {ControlId::Edit189, "496"},      {ControlId::MaskEdit28, "235.2"}, {ControlId::MaskEdit32, "100.8"},
      {ControlId::Edit190, "168"},      {ControlId::Edit193, "164"},      {ControlId::MaskEdit15, "616"},
      {ControlId::MaskEdit17, "264"},   {ControlId::MaskEdit2, "440"},    {ControlId::MaskEdit16, "309.4"},
      {ControlId::MaskEdit18, "132.6"}, {ControlId::MaskEdit3, "221"},    {ControlId::MaskEdit4, "109.5"},
  };
  for (const auto& [id, text] : expected) EXPECT_EQ(ws.form.text(id), text) << ControlName(id);
}

TEST(TakeStartingData, CopiesTheTableAndInputsIntoTheModel) {
  Workspace ws;
  TakeStartingData(ws);
  const Model& m = ws.model;
  EXPECT_EQ(m.theta[0], 40 * static_cast<TFloat>(0.0174527777777777778));
  EXPECT_NEAR(static_cast<double>(m.theta[0]), 0.698111, 1e-6);
  EXPECT_EQ(m.freqR[0], ParseNumber("9.3"));
  EXPECT_EQ(m.uncR[0], ParseNumber("0.2"));
  EXPECT_EQ(m.freqS1[0], ParseNumber("12.5"));
  EXPECT_EQ(m.uncS1[0], ParseNumber("0.3"));
  EXPECT_EQ(m.uncS1[8], ParseNumber("0.4"));
  // Only the first nine rows hold defaults, and every later angle and frequency stays zero.
  for (int i = 9; i < kAngleCount; ++i) {
    EXPECT_EQ(m.theta[i], 0);
    EXPECT_EQ(m.freqR[i], 0);
    EXPECT_EQ(m.freqS1[i], 0);
  }
  EXPECT_EQ(m.c11SubStart, 496);
  EXPECT_EQ(m.c12SubStart, 168);
  EXPECT_EQ(m.c44SubStart, 148);  // as typed; no computation reads it
  EXPECT_EQ(m.c11LayStart, 440);
  EXPECT_EQ(m.c12LayStart, 221);
  EXPECT_EQ(m.c44LayStart, 109.5L);
  EXPECT_EQ(m.handyRange, static_cast<TFloat>(0.4));
  EXPECT_EQ(m.lambdaNm, 532);
  EXPECT_EQ(m.thicknessNm, 59);
  // The modified constants are left to the sliders.
  EXPECT_EQ(m.c11SubMod, 0);
}

// The S_2, S_3 and S_4 cells are not data: filled in, they change nothing
// that "Take starting data" writes.
TEST(TakeStartingData, LeavesTheS2ToS4CellsUnread) {
  using C = ControlId;
  // A1's and A8's frequencies and uncertainties of S_2, S_3 and S_4.
  const ControlId unread[] = {C::Edit7,  C::Edit12, C::Edit8,  C::Edit13, C::Edit9,  C::Edit14,
                              C::Edit26, C::Edit21, C::Edit22, C::Edit23, C::Edit24, C::Edit25};
  Workspace plain;
  TakeStartingData(plain);
  Workspace filled;
  for (const ControlId id : unread) filled.form.setText(id, "99");
  TakeStartingData(filled);

  // The model, the canvas and every other control must match the run with the cells left empty.
  ExpectSameModel(plain.model, filled.model);
  EXPECT_TRUE(filled.canvas.pixels() == plain.canvas.pixels());
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    if (std::find(std::begin(unread), std::end(unread), id) != std::end(unread)) continue;
    EXPECT_EQ(filled.form.text(id), plain.form.text(id)) << ControlName(id);
  }
}

TEST(TakeStartingData, ReadsNumbersAsFarAsTheyGoAndDrawsTheFrames) {
  Workspace ws;
  // "12,5" parses as 12. The unparsable "garbage" gives 0 for c44 of the substrate.
  ws.form.setText(ControlId::Edit15, "12,5");  // conversion stops at the comma
  ws.form.setText(ControlId::Edit176, "garbage");
  TakeStartingData(ws);
  EXPECT_EQ(ws.model.theta[0], 12 * static_cast<TFloat>(0.0174527777777777778));
  EXPECT_EQ(ws.model.c44SubStart, 0);
  // The two pixels sample the drawn frames, which TakeStartingData paints black.
  EXPECT_EQ(ws.canvas.pixel(42, 401), clBlack);
  EXPECT_EQ(ws.canvas.pixel(862, 665), clBlack);
}

}  // namespace
}  // namespace bls::test
