#include "plotting/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace bls {

namespace {

bool OnRaster(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < Canvas::kWidth && y >= 0 && y < Canvas::kHeight;
}

std::uint64_t Magnitude(std::int64_t d) { return d < 0 ? std::uint64_t(-d) : std::uint64_t(d); }

int Sign(std::int64_t d) { return d < 0 ? -1 : 1; }

}  // namespace

Canvas::Canvas() : pixels_(std::size_t(kWidth) * kHeight, clSilver) {}

void Canvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

// Line rasteriser. With n = max(|dx|, |dy|) steps along the major axis (x when
// |dx| >= |dy|), step i = 0 ... n-1 paints the major coordinate start + i and the
// minor coordinate start + round(i * m / n), m = |minor delta|. The tie rule:
// an exact half rounds away from the start point (towards the end point), as a
// midpoint stepper whose decision "error * 2 >= n" moves the minor coordinate.
// Step n, the end point, is not painted, so polylines share no pixel twice.
//
// The pixel of step i is computed directly (i * m < 2^64 because both are below
// 2^32), so only the steps whose major coordinate lies on the raster are visited:
// at most max(kWidth, kHeight) of them however far away the end points are, and
// each paints exactly the pixel the unclipped line would.
void Canvas::lineTo(int x, int y) {
  ++revision_;
  const std::int64_t startX = penX_;
  const std::int64_t startY = penY_;
  penX_ = x;
  penY_ = y;
  const std::int64_t dx = std::int64_t(x) - startX;
  const std::int64_t dy = std::int64_t(y) - startY;
  if (dx == 0 && dy == 0) return;

  const bool xMajor = Magnitude(dx) >= Magnitude(dy);
  const std::uint64_t n = xMajor ? Magnitude(dx) : Magnitude(dy);
  const std::uint64_t m = xMajor ? Magnitude(dy) : Magnitude(dx);
  const std::int64_t majorStart = xMajor ? startX : startY;
  const std::int64_t minorStart = xMajor ? startY : startX;
  const int majorDir = Sign(xMajor ? dx : dy);
  const int minorDir = Sign(xMajor ? dy : dx);
  const std::int64_t majorSize = xMajor ? kWidth : kHeight;

  // Steps whose major coordinate majorStart + i * majorDir is in 0 ... majorSize-1.
  std::int64_t first = 0;
  std::int64_t last = std::int64_t(n) - 1;
  if (majorDir > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorSize - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorSize - 1));
    last = std::min(last, majorStart);
  }

  for (std::int64_t i = first; i <= last; ++i) {
    const std::uint64_t product = std::uint64_t(i) * m;
    const std::uint64_t remainder = product % n;
    const std::uint64_t offset = product / n + (2 * remainder >= n ? 1 : 0);
    const std::int64_t major = majorStart + i * majorDir;
    const std::int64_t minor = minorStart + std::int64_t(offset) * minorDir;
    const std::int64_t px = xMajor ? major : minor;
    const std::int64_t py = xMajor ? minor : major;
    if (OnRaster(px, py)) pixels_[std::size_t(py) * kWidth + std::size_t(px)] = pen_;
  }
}

void Canvas::fillRect(int left, int top, int right, int bottom) {
  ++revision_;
  const int l = std::max(left, 0);
  const int t = std::max(top, 0);
  const int r = std::min(right, kWidth);
  const int b = std::min(bottom, kHeight);
  if (r <= l || b <= t) return;
  for (int row = t; row < b; ++row) {
    const auto begin = pixels_.begin() + std::ptrdiff_t(row) * kWidth;
    std::fill(begin + l, begin + r, brush_);
  }
}

// The border of an n-pixel-wide rectangle: its first and last row and column
// (one and the same when the rectangle is one pixel thin).
void Canvas::frameRect(int left, int top, int right, int bottom) {
  ++revision_;
  if (right <= left || bottom <= top) return;
  fillRect(left, top, right, top + 1);
  fillRect(left, bottom - 1, right, bottom);
  fillRect(left, top, left + 1, bottom);
  fillRect(right - 1, top, right, bottom);
}

void Canvas::clear(Rgb color) {
  ++revision_;
  ++clears_;
  std::fill(pixels_.begin(), pixels_.end(), color);
  texts_.clear();
}

void Canvas::addText(TextMark mark) {
  if (std::find(texts_.begin(), texts_.end(), mark) != texts_.end()) return;
  ++revision_;
  texts_.push_back(std::move(mark));
}

Rgb Canvas::pixel(int x, int y) const {
  if (!OnRaster(x, y)) return clSilver;
  return pixels_[std::size_t(y) * kWidth + std::size_t(x)];
}

void Canvas::setPixel(int x, int y, Rgb color) {
  ++revision_;
  if (OnRaster(x, y)) pixels_[std::size_t(y) * kWidth + std::size_t(x)] = color;
}

}  // namespace bls
