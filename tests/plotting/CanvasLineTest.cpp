/*
 * Checks the canvas line rasterizer pixel by pixel. lineTo paints from the pen position up to but
 * not including the end point, one pixel per step along the longer axis, and leaves the pen at the
 * end point. Each test builds a fresh Canvas, sets the pen colour, moves, draws, and compares
 * either an ASCII picture of a region or a count over the whole raster, so stray pixels outside
 * the viewed region also fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "plotting/Canvas.h"
#include "plotting/Picture.h"

namespace bls::test {
namespace {

// Every line starts at the centre (4, 4) of a 9 x 9 region placed at (100, 200).
// The quarter-slope lines hit exact halves on odd steps: those pixels show the
// tie rule (a half rounds towards the end point).
struct LineCase {
  const char* name;
  // End point relative to the region's top-left corner, each coordinate in 0 ... 8.
  int toX, toY;
  // Rows top to bottom, '#' for a pen-coloured pixel; the end point itself is never '#'.
  const char* picture;
};

// For "octant +x+y shallow" to (8, 6) the slope is 1/2. x = 5 gives y = 4.5, which rounds to 5
// towards the end; x = 6 gives 5; x = 7 gives 5.5, which rounds to 6; x = 8 is the unpainted end.
const LineCase kLineCases[] = {
    {"octant +x+y shallow", 8, 6,
     ".........\n.........\n.........\n.........\n....#....\n.....##..\n.......#.\n.........\n.........\n"},
    {"octant +x+y steep", 6, 8,
     ".........\n.........\n.........\n.........\n....#....\n.....#...\n.....#...\n......#..\n.........\n"},
    {"octant -x+y steep", 2, 8,
     ".........\n.........\n.........\n.........\n....#....\n...#.....\n...#.....\n..#......\n.........\n"},
    {"octant -x+y shallow", 0, 6,
     ".........\n.........\n.........\n.........\n....#....\n..##.....\n.#.......\n.........\n.........\n"},
    {"octant -x-y shallow", 0, 2,
     ".........\n.........\n.#.......\n..##.....\n....#....\n.........\n.........\n.........\n.........\n"},
    {"octant -x-y steep", 2, 0,
     ".........\n..#......\n...#.....\n...#.....\n....#....\n.........\n.........\n.........\n.........\n"},
    {"octant +x-y steep", 6, 0,
     ".........\n......#..\n.....#...\n.....#...\n....#....\n.........\n.........\n.........\n.........\n"},
    {"octant +x-y shallow", 8, 2,
     ".........\n.........\n.......#.\n.....##..\n....#....\n.........\n.........\n.........\n.........\n"},
    {"axis +x", 8, 4,
     ".........\n.........\n.........\n.........\n....####.\n.........\n.........\n.........\n.........\n"},
    {"axis -x", 0, 4,
     ".........\n.........\n.........\n.........\n.####....\n.........\n.........\n.........\n.........\n"},
    {"axis +y", 4, 8,
     ".........\n.........\n.........\n.........\n....#....\n....#....\n....#....\n....#....\n.........\n"},
    {"axis -y", 4, 0,
     ".........\n....#....\n....#....\n....#....\n....#....\n.........\n.........\n.........\n.........\n"},
    {"no tie: one third rounds down, two thirds up", 7, 5,
     ".........\n.........\n.........\n.........\n....##...\n......#..\n.........\n.........\n.........\n"},
    {"diagonal", 0, 8,
     ".........\n.........\n.........\n.........\n....#....\n...#.....\n..#......\n.#.......\n.........\n"},
};

TEST(CanvasLine, PaintsTheExpectedPixelsInEveryDirection) {
  constexpr int kLeft = 100;
  constexpr int kTop = 200;
  for (const LineCase& c : kLineCases) {
    Canvas canvas;
    canvas.setPenColor(clRed);
    canvas.moveTo(kLeft + 4, kTop + 4);
    canvas.lineTo(kLeft + c.toX, kTop + c.toY);
    EXPECT_EQ(Picture(canvas, kLeft, kTop, 9, 9, clRed), c.picture) << c.name;
    // The '#' count of the expected picture matches the raster-wide count only if no pixel was
    // painted outside the 9 x 9 region.
    const auto painted = std::count(c.picture, c.picture + std::strlen(c.picture), '#');
    EXPECT_EQ(CountPixels(canvas, clRed), painted) << c.name << ": nothing outside the region";
    EXPECT_EQ(canvas.penX(), kLeft + c.toX) << c.name;
    EXPECT_EQ(canvas.penY(), kTop + c.toY) << c.name;
  }
}

// The blue segments (1,1)-(4,1) and (4,1)-(4,3) are followed by a red one back to (1,3). The
// corner (4,1) is painted only by the segment that starts there, and (1,3) stays background.
TEST(CanvasLine, PolylineSharesItsCornerPixelOnceAndLeavesTheLastPointUnpainted) {
  Canvas canvas;
  canvas.setPenColor(clBlue);
  canvas.moveTo(1, 1);
  canvas.lineTo(4, 1);
  canvas.lineTo(4, 3);
  // Changing the pen colour mid-polyline puts the last segment's pixels into their own picture.
  canvas.setPenColor(clRed);
  canvas.lineTo(1, 3);
  EXPECT_EQ(Picture(canvas, 0, 0, 6, 5, clBlue),
            "......\n"
            ".####.\n"
            "....#.\n"
            "......\n"
            "......\n");
  EXPECT_EQ(Picture(canvas, 0, 0, 6, 5, clRed),
            "......\n"
            "......\n"
            "......\n"
            "..###.\n"
            "......\n");
}

// A line to the pen position itself paints not even its start pixel.
TEST(CanvasLine, ZeroLengthLinePaintsNothing) {
  Canvas canvas;
  canvas.setPenColor(clRed);
  canvas.moveTo(10, 10);
  canvas.lineTo(10, 10);
  EXPECT_EQ(CountPixels(canvas, clRed), 0);
  EXPECT_EQ(canvas.penX(), 10);
  EXPECT_EQ(canvas.penY(), 10);
}

// A line of slope 1/2 through the origin from far outside to far outside
// must paint on the raster exactly what the same line from the origin paints.
TEST(CanvasLine, FarAwayEndsAreClippedToTheSamePixels) {
  Canvas clipped;
  clipped.setPenColor(clRed);
  // x spans 4e9, more than a 32-bit int holds, yet the painted pixels must still match the short
  // reference line.
  clipped.moveTo(-2000000000, -1000000000);
  clipped.lineTo(2000000000, 1000000000);

  Canvas reference;
  reference.setPenColor(clRed);
  reference.moveTo(0, 0);
  reference.lineTo(2048, 1024);

  // The slope is below 1 and x crosses the whole width, so the line paints one pixel per raster
  // column.
  EXPECT_EQ(CountPixels(clipped, clRed), Canvas::kWidth);
  EXPECT_TRUE(clipped.pixels() == reference.pixels());
  EXPECT_EQ(clipped.pixel(1023, 512), clRed);  // y = 1023 / 2 rounded towards the end
}

// Ends at INT_MIN and INT_MAX test the same clipping at the extreme values.
TEST(CanvasLine, EndsAtTheLimitsOfTheIntegerRange) {
  Canvas diagonal;
  diagonal.setPenColor(clRed);
  diagonal.moveTo(INT_MIN, INT_MIN);
  diagonal.lineTo(INT_MAX, INT_MAX);
  // The diagonal paints (i, i) for each row i, which gives kHeight pixels.
  EXPECT_EQ(CountPixels(diagonal, clRed), Canvas::kHeight);
  EXPECT_EQ(diagonal.pixel(0, 0), clRed);
  EXPECT_EQ(diagonal.pixel(767, 767), clRed);

  Canvas rays;
  rays.setPenColor(clRed);
  rays.moveTo(500, 300);
  rays.lineTo(INT_MAX, 300);  // rightwards from inside
  // moveTo between lineTo calls starts a new ray without painting the gap.
  rays.moveTo(5, 700);
  rays.lineTo(5, INT_MIN);  // upwards from inside
  rays.moveTo(INT_MAX, INT_MIN);
  // Every point of this line has x + y = INT_MAX + INT_MIN = -1, which no pixel with both
  // coordinates at least 0 satisfies.
  rays.lineTo(INT_MIN, INT_MAX);  // never touches the raster
  // This counts row 300 from column 500 to the right edge, plus rows 0 ... 700 of column 5, start
  // row included.
  EXPECT_EQ(CountPixels(rays, clRed), (Canvas::kWidth - 500) + 701);
  EXPECT_EQ(rays.pixel(499, 300), clSilver);
  EXPECT_EQ(rays.pixel(1023, 300), clRed);
  EXPECT_EQ(rays.pixel(5, 0), clRed);
  EXPECT_EQ(rays.pixel(5, 701), clSilver);
}

}  // namespace
}  // namespace bls::test
