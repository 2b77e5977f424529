#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "numeric/Faults.h"
#include "plotting/skala_position_0.h"
#include "support/Faults.h"

namespace bls::test {
namespace {

// The dispersion plot with its default ranges: qd 0.7 ... 1.45 (x100) and
// v 3000 ... 6000 m/s on the full Bevel1 rectangle.
PlotScale DefaultDispersionScale() { return MakePlotScale(42, 401, 255, 265, 70, 3000, 75, 3000); }

TEST(PlotScale, DefaultDispersionPlotFields) {
  const PlotScale s = DefaultDispersionScale();
  EXPECT_EQ(s.xWorldPerPixel, 75.0L / 255.0L);
  EXPECT_EQ(s.yWorldPerPixel, -3000.0L / 265.0L);
  EXPECT_EQ(s.xPixelsPerWorld, 255.0L / 75.0L);
  EXPECT_EQ(s.yPixelsPerWorld, -265.0L / 3000.0L);
  EXPECT_NEAR(static_cast<double>(s.xPixelsPerWorld), 3.4, 1e-15);
  EXPECT_NEAR(static_cast<double>(s.xPixelAtWorld0), -196.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.yPixelAtWorld0), 931.0, 1e-12);
  // The inverse mapping takes pixel 42 back to x0 and row 401 back to y0 + H.
  EXPECT_NEAR(static_cast<double>(s.xWorldAtPixel0 + 42 * s.xWorldPerPixel), 70.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.yWorldAtPixel0 + 401 * s.yWorldPerPixel), 6000.0, 1e-9);
}

TEST(PlotScale, MapsTheRectangleCornersAndTheWorkedPoint) {
  const PlotScale s = DefaultDispersionScale();
  struct Case {
    TFloat x, y;
    std::int32_t px, py;
  };
  const Case cases[] = {
      {89.58L, 3848.64L, 108, 591},  // A1 of the default data: 108.57, 591.04
      {70, 6000, 42, 401},           // x0 -> left, y0 + H -> top
      {145, 3000, 297, 666},         // x0 + W -> left + w, y0 -> top + h: just outside the frame
  };
  for (const Case& c : cases) {
    std::int32_t px = -1;
    std::int32_t py = -1;
    const std::int32_t result = ToPixel(s, c.x, c.y, px, py);
    EXPECT_EQ(px, c.px) << double(c.x);
    EXPECT_EQ(py, c.py) << double(c.y);
    EXPECT_EQ(result, py);
  }
}

// With one pixel per world unit and the x axis at pixel 0, the mapped value is
// x itself; y runs downwards from row 100.
TEST(PlotScale, TruncatesTowardZero) {
  const PlotScale s = MakePlotScale(0, 0, 100, 100, 0, 0, 100, 100);
  struct Case {
    TFloat world;
    std::int32_t pixel;
  };
  const Case cases[] = {
      {108.9L, 108},
      {-0.7L, 0},
      {-1.5L, -1},
      {0.999L, 0},
      {2147483647.9L, 2147483647},
      {-2147483648.9L, -2147483648},
  };
  for (const Case& c : cases) {
    std::int32_t px = 0;
    std::int32_t py = 0;
    ToPixel(s, c.world, 100 - c.world, px, py);
    EXPECT_EQ(px, c.pixel) << double(c.world);
    EXPECT_EQ(py, c.pixel) << double(c.world);
  }
}

TEST(PlotScale, RefusesDegenerateOrNonFiniteWorldRectangles) {
  constexpr TFloat kInf = std::numeric_limits<TFloat>::infinity();
  constexpr TFloat kNaN = std::numeric_limits<TFloat>::quiet_NaN();
  struct Case {
    const char* name;
    TFloat x0, y0, W, H;
    const char* fault;
  };
  const Case cases[] = {
      {"equal x bounds", 70, 3000, 0, 3000, kDivisionByZeroText},
      {"equal y bounds", 70, 3000, 75, 0, kDivisionByZeroText},
      {"infinite x0", kInf, 3000, 75, 3000, kInvalidOperationText},
      {"ln of a zero bound", 70, -kInf, 75, kInf, kInvalidOperationText},
      {"NaN height", 70, 3000, 75, kNaN, kInvalidOperationText},
      {"infinite width", 70, 3000, kInf, 3000, kInvalidOperationText},
      {"w / W beyond the range", 70, 3000, 1e-4940L, 3000, kOverflowText},
      {"y0 + H beyond the range", 70, 1e4932L, 75, 1e4932L, kOverflowText},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaultText([&] { MakePlotScale(42, 401, 255, 265, c.x0, c.y0, c.W, c.H); }), c.fault) << c.name;
  }
}

TEST(PlotScale, RefusesMappedValuesThatAreNotA32BitPixel) {
  const PlotScale s = MakePlotScale(0, 0, 100, 100, 0, 0, 100, 100);
  constexpr TFloat kInf = std::numeric_limits<TFloat>::infinity();
  const TFloat cases[] = {2147483648.0L, -2147483649.0L, 1e30L,
                          kInf,          -kInf,          std::numeric_limits<TFloat>::quiet_NaN()};
  for (TFloat x : cases) {
    std::int32_t px = 0;
    std::int32_t py = 0;
    EXPECT_EQ(FaultText([&] { ToPixel(s, x, 50, px, py); }), kInvalidOperationText) << double(x);
    EXPECT_EQ(FaultText([&] { ToPixel(s, 50, 100 - x, px, py); }), kInvalidOperationText) << double(x);
  }
}

// For a place that paints nothing the mapping keeps the side: the nearest
// 32-bit value, a NaN the lowest; a value that fits truncates as ToPixel does.
TEST(PlotScale, ClampedMappingKeepsTheSideOfAFarPlace) {
  const PlotScale s = MakePlotScale(0, 0, 100, 100, 0, 0, 100, 100);
  constexpr TFloat kInf = std::numeric_limits<TFloat>::infinity();
  struct Case {
    TFloat world;
    std::int32_t pixel;
  };
  const Case cases[] = {{2147483648.0L, INT32_MAX},
                        {1e30L, INT32_MAX},
                        {kInf, INT32_MAX},
                        {-2147483649.0L, INT32_MIN},
                        {-1e30L, INT32_MIN},
                        {-kInf, INT32_MIN},
                        {std::numeric_limits<TFloat>::quiet_NaN(), INT32_MIN},
                        {2147483647.9L, INT32_MAX},
                        {-2147483648.9L, INT32_MIN},
                        {-7.9L, -7}};
  for (const Case& c : cases) {
    std::int32_t px = 0;
    std::int32_t py = 0;
    ToPixelClamped(s, c.world, 50, px, py);
    EXPECT_EQ(px, c.pixel) << double(c.world);
    EXPECT_EQ(py, 50);
  }
}

}  // namespace
}  // namespace bls::test
