#include <gtest/gtest.h>

#include "plotting/Canvas.h"
#include "plotting/Grids.h"
#include "plotting/Picture.h"
#include "plotting/PlotFrames.h"

namespace bls::test {
namespace {

// One-pixel borders: dispersion frame columns 42 ... 296, rows 401 ... 665;
// det_g frame columns 449 ... 862, same rows.
constexpr int kFramePixels = (2 * (255 + 265) - 4) + (2 * (414 + 265) - 4);

TEST(PlotFrames, DrawsBothBordersAndLeavesPenAndBrushBlack) {
  Canvas canvas;
  canvas.setPenColor(clRed);
  canvas.setBrushColor(clBlue);
  drawPlotFrames(canvas);

  EXPECT_EQ(CountPixels(canvas, clBlack), kFramePixels);
  for (auto [x, y] : {std::pair{42, 401},
                      {296, 401},
                      {42, 665},
                      {296, 665},
                      {170, 401},
                      {296, 500},
                      {449, 401},
                      {862, 401},
                      {449, 665},
                      {862, 665},
                      {600, 665},
                      {449, 500}}) {
    EXPECT_EQ(canvas.pixel(x, y), clBlack) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{297, 401}, {42, 666}, {43, 402}, {863, 401}, {449, 666}, {450, 402}}) {
    EXPECT_EQ(canvas.pixel(x, y), clSilver) << x << "," << y;
  }
  EXPECT_EQ(canvas.penColor(), clBlack);
  EXPECT_EQ(canvas.brushColor(), clBlack);

  canvas.moveTo(100, 500);
  canvas.lineTo(110, 500);
  EXPECT_EQ(canvas.pixel(105, 500), clBlack) << "the next line is drawn in black";
}

TEST(Grids, ShowGridsDrawsFramesAndTheGridInBlack) {
  Canvas canvas;
  canvas.setPenColor(clRed);
  showGrids(canvas);

  // Grid pixels not already on a frame: each dispersion row adds 253, each
  // dispersion column 263 less the 4 crossings; det_g rows 412, columns 259.
  const int grid = 4 * 253 + 4 * 259 + 4 * 412 + 7 * 259;
  EXPECT_EQ(CountPixels(canvas, clBlack), kFramePixels + grid);
  EXPECT_EQ(canvas.penColor(), clBlack);

  const struct {
    int x, y;
    Rgb color;
  } probes[] = {
      {43, 454, clBlack},  {295, 613, clBlack},  {297, 454, clSilver},  // dispersion rows
      {93, 402, clBlack},  {246, 664, clBlack},  {246, 666, clSilver},  // dispersion columns
      {94, 402, clSilver}, {93, 400, clSilver},                         // between and above
      {450, 454, clBlack}, {861, 613, clBlack},  {863, 454, clSilver},  // det_g rows
      {491, 402, clBlack}, {809, 664, clBlack},  {809, 666, clSilver},  // det_g columns
      {862, 500, clBlack}, {810, 500, clSilver}, {438, 454, clSilver},
  };
  for (const auto& p : probes) EXPECT_EQ(canvas.pixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(Grids, HideGridsWipesCurvePixelsOnTheGridAndRedrawsTheFrames) {
  Canvas canvas;
  showGrids(canvas);
  canvas.setPenColor(clRed);
  canvas.moveTo(50, 420);
  canvas.lineTo(280, 650);           // the diagonal y = x + 370 over the dispersion plot
  canvas.setPixel(600, 454, clRed);  // a curve pixel on a det_g grid row
  canvas.setPixel(600, 455, clRed);
  canvas.setBrushColor(clBlue);

  hideGrids(canvas);

  EXPECT_EQ(canvas.pixel(84, 454), clSilver) << "curve crossing a grid row";
  EXPECT_EQ(canvas.pixel(93, 463), clSilver) << "curve crossing a grid column";
  EXPECT_EQ(canvas.pixel(85, 455), clRed);
  EXPECT_EQ(canvas.pixel(600, 454), clSilver);
  EXPECT_EQ(canvas.pixel(600, 455), clRed);
  // Grid rows start and end on the frames, which are drawn after the grid.
  EXPECT_EQ(canvas.pixel(42, 454), clBlack);
  EXPECT_EQ(canvas.pixel(296, 454), clBlack);
  EXPECT_EQ(canvas.pixel(809, 401), clBlack);
  EXPECT_EQ(canvas.pixel(809, 665), clBlack);
  EXPECT_EQ(CountPixels(canvas, clBlack), kFramePixels);
  EXPECT_EQ(canvas.penColor(), clBlack);
  EXPECT_EQ(canvas.brushColor(), clBlack);
}

}  // namespace
}  // namespace bls::test
