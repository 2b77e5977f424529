/*
 * Checks the rectangle, pixel and revision primitives of Canvas, and the window refresh that draws
 * the plot bevels. fillRect and frameRect take left, top, right, bottom with the right column and
 * bottom row excluded, and both are clipped to the raster. Pixels off the raster read as clSilver,
 * the colour untouched pixels show in these tests. Each test counts pixels raster-wide, so
 * anything painted beyond the checked regions shows up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "plotting/Canvas.h"
#include "plotting/Picture.h"
#include "plotting/PlotFrames.h"

namespace bls::test {
namespace {

TEST(CanvasRect, FillCoversLeftToRightMinusOneAndIsClippedAtTheEdges) {
  Canvas canvas;
  canvas.setBrushColor(clBlue);
  // After clipping this covers columns 0 ... 2 and rows 0 ... 1, which is 6 pixels.
  canvas.fillRect(-5, -5, 3, 2);
  // Clipped to the 3 x 2 pixels at the bottom-right corner, another 6.
  canvas.fillRect(1021, 766, 5000, 5000);
  canvas.fillRect(10, 10, 10, 20);  // no columns
  canvas.fillRect(10, 10, 5, 20);   // reversed
  canvas.fillRect(10, 10, 20, 10);  // no rows
  // The only column is x = INT_MIN, so nothing lands on the raster, and the extreme bounds must
  // not disturb the clipping.
  canvas.fillRect(INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX);
  EXPECT_EQ(Picture(canvas, 0, 0, 5, 4, clBlue),
            "###..\n"
            "###..\n"
            ".....\n"
            ".....\n");
  EXPECT_EQ(Picture(canvas, 1019, 764, 5, 4, clBlue),
            ".....\n"
            ".....\n"
            "..###\n"
            "..###\n");
  EXPECT_EQ(CountPixels(canvas, clBlue), 6 + 6);
}

TEST(CanvasRect, FrameIsTheOnePixelBorderWithTheBrushClippedAtTheEdges) {
  Canvas canvas;
  canvas.setPenColor(clRed);
  canvas.setBrushColor(clBlue);
  // The border runs along column 3 and row 3 only, because its other sides lie at -1: 4 + 4 - 1
  // shared corner = 7 pixels.
  canvas.frameRect(-1, -1, 4, 4);
  // Border columns are 1019 and 1023, rows 764 and 767: 2 * (5 + 4) - 4 = 14 pixels.
  canvas.frameRect(1019, 764, 1024, 768);
  // With right - left = 1, the left and right borders fall on the same column 100, rows 100 ...
  // 102: 3 pixels.
  canvas.frameRect(100, 100, 101, 103);                  // one column thin
  canvas.frameRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // border far off the raster
  canvas.frameRect(200, 200, 200, 210);                  // empty
  EXPECT_EQ(Picture(canvas, 0, 0, 5, 5, clBlue),
            "...#.\n"
            "...#.\n"
            "...#.\n"
            "####.\n"
            ".....\n");
  EXPECT_EQ(Picture(canvas, 1018, 763, 6, 5, clBlue),
            "......\n"
            ".#####\n"
            ".#...#\n"
            ".#...#\n"
            ".#####\n");
  EXPECT_EQ(Picture(canvas, 99, 99, 3, 5, clBlue),
            "...\n"
            ".#.\n"
            ".#.\n"
            ".#.\n"
            "...\n");
  EXPECT_EQ(CountPixels(canvas, clBlue), 7 + 14 + 3);
  EXPECT_EQ(CountPixels(canvas, clRed), 0) << "a frame is drawn with the brush, not the pen";
}

TEST(CanvasRect, PixelOutsideTheRasterReadsAsBackgroundAndIgnoresWrites) {
  Canvas canvas;
  canvas.clear(clBlack);
  // These writes lie just off the left, right and bottom edges.
  canvas.setPixel(-1, 0, clRed);
  canvas.setPixel(Canvas::kWidth, 0, clRed);
  canvas.setPixel(0, Canvas::kHeight, clRed);
  EXPECT_EQ(canvas.pixel(-1, 0), clSilver);
  EXPECT_EQ(canvas.pixel(0, Canvas::kHeight), clSilver);
  // clear paints every pixel, so an all-black count shows that none of the off-raster writes
  // landed on the raster.
  EXPECT_EQ(CountPixels(canvas, clBlack), Canvas::kWidth * Canvas::kHeight);
}

// The steps run in this order on one canvas, and each is checked only for whether revision()
// moved, not by how much. lineTo paints because the preceding moveTo put the pen at (3, 3).
TEST(CanvasRevision, ChangesWithEveryCallThatCanPaintAndOnlyThen) {
  Canvas canvas;
  struct Step {
    const char* name;
    void (*call)(Canvas&);
    bool paints;
  };
  const Step steps[] = {
      {"setPenColor", [](Canvas& c) { c.setPenColor(clRed); }, false},
      {"setBrushColor", [](Canvas& c) { c.setBrushColor(clRed); }, false},
      {"moveTo", [](Canvas& c) { c.moveTo(3, 3); }, false},
      {"lineTo", [](Canvas& c) { c.lineTo(9, 3); }, true},
      {"fillRect", [](Canvas& c) { c.fillRect(0, 0, 2, 2); }, true},
      {"frameRect", [](Canvas& c) { c.frameRect(0, 0, 2, 2); }, true},
      {"clear", [](Canvas& c) { c.clear(clWhite); }, true},
      {"setPixel", [](Canvas& c) { c.setPixel(1, 1, clRed); }, true},
      {"refreshWindow", [](Canvas& c) { refreshWindow(c); }, true},
  };
  for (const Step& step : steps) {
    const auto before = canvas.revision();
    step.call(canvas);
    EXPECT_EQ(canvas.revision() != before, step.paints) << step.name;
  }
}

// After refreshWindow the pen colour, brush colour and pen position set by the caller are
// unchanged.
TEST(RefreshWindow, ErasesEverythingAndDrawsTheThreeLoweredBevels) {
  Canvas canvas;
  canvas.clear(clRed);
  canvas.setPenColor(clRed);
  canvas.setBrushColor(clBlue);
  canvas.moveTo(7, 9);
  refreshWindow(canvas);

  EXPECT_EQ(canvas.penColor(), clRed);
  EXPECT_EQ(canvas.brushColor(), clBlue);
  EXPECT_EQ(canvas.penX(), 7);
  EXPECT_EQ(canvas.penY(), 9);

  // Shadow (top row, left column) and light (bottom row, right column) of each
  // area; the light side owns the top-right corner, the shadow the bottom-left.
  for (const PixelRect& area : {DispersionArea(), DetGArea(), MapArea()}) {
    const int l = area.left;
    const int t = area.top;
    // r and b are the last column and row inside each area.
    const int r = area.left + area.width - 1;
    const int b = area.top + area.height - 1;
    const std::string where = "area at " + std::to_string(l) + "," + std::to_string(t);
    EXPECT_EQ(canvas.pixel(l, t), clGray) << where;
    EXPECT_EQ(canvas.pixel(r - 1, t), clGray) << where;
    EXPECT_EQ(canvas.pixel(r, t), clWhite) << where;
    EXPECT_EQ(canvas.pixel(l, b - 1), clGray) << where;
    EXPECT_EQ(canvas.pixel(l, b), clGray) << where;
    EXPECT_EQ(canvas.pixel(l + 1, b), clWhite) << where;
    EXPECT_EQ(canvas.pixel(r, b), clWhite) << where;
    EXPECT_EQ(canvas.pixel(r, t + 1), clWhite) << where;
    EXPECT_EQ(canvas.pixel(l + 1, t + 1), clSilver) << where << ": inside";
    EXPECT_EQ(canvas.pixel(r + 1, t), clSilver) << where << ": right of it";
    EXPECT_EQ(canvas.pixel(l, b + 1), clSilver) << where << ": below it";
    EXPECT_EQ(canvas.pixel(l - 1, t - 1), clSilver) << where << ": above left";
  }
  // Each term is one area's one-pixel border, 2 * (width + height) - 4, for example 2 * (255 +
  // 265) - 4 = 1036. Gray and white together cover exactly those pixels, so nothing else took
  // either colour.
  const int perimeters = 2 * (255 + 265) - 4 + 2 * (414 + 265) - 4 + 2 * (224 + 224) - 4;
  EXPECT_EQ(CountPixels(canvas, clGray) + CountPixels(canvas, clWhite), perimeters);
  // No red survives: the refresh erased both the red clear and anything the red pen could have
  // left.
  EXPECT_EQ(CountPixels(canvas, clRed), 0);
}

}  // namespace
}  // namespace bls::test
