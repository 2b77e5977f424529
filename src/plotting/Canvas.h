// The retained raster of the main window's client area. Operations draw on it
// in client pixels; the window shows it. Pen colour, brush colour and the
// current position persist from one drawing to the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "form/Colors.h"

namespace bls {

// A text on the canvas: the raster has no fonts, so texts are kept beside it
// and drawn over the pixels by whoever shows or exports the raster, in a
// small sans-serif font (about 6 px per character, 11 px per line). The
// text starts at column `x` or, with `endsAtX`, ends there; `middle` is the
// row through its middle.
struct TextMark {
  int x = 0;
  int middle = 0;
  std::string text;
  Rgb color = clBlack;
  bool endsAtX = false;
  friend bool operator==(const TextMark&, const TextMark&) = default;
};

class Canvas {
 public:
  // Covers the whole layout (client x 0 ... 1018, y 0 ... 737) with margin.
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

  // Filled with the window background and no bevels: what the window shows
  // before anything is drawn is the job of refreshWindow.
  Canvas();

  void setPenColor(Rgb color) { pen_ = color; }
  Rgb penColor() const { return pen_; }
  void setBrushColor(Rgb color) { brush_ = color; }
  Rgb brushColor() const { return brush_; }

  int penX() const { return penX_; }
  int penY() const { return penY_; }

  void moveTo(int x, int y);
  // Line with the pen from the current position to (x, y); the end pixel is
  // not painted. The current position becomes (x, y). Parts outside the
  // raster are clipped; the cost is bounded by the raster size whatever the
  // end points.
  void lineTo(int x, int y);
  // Fills columns left ... right-1 and rows top ... bottom-1 with the brush.
  void fillRect(int left, int top, int right, int bottom);
  // One-pixel border with the brush: columns left ... right-1, rows
  // top ... bottom-1.
  void frameRect(int left, int top, int right, int bottom);
  // Every pixel to one colour; the texts go too.
  void clear(Rgb color);

  // Adds a text over the raster until the next clear. A text equal to one
  // already there is not added twice: an operation run again over its own
  // drawing leaves the same picture.
  void addText(TextMark mark);
  const std::vector<TextMark>& texts() const { return texts_; }

  // Outside the raster: clSilver.
  Rgb pixel(int x, int y) const;
  void setPixel(int x, int y, Rgb color);
  const std::vector<Rgb>& pixels() const { return pixels_; }

  // Changes with every drawing call, so a viewer knows when to repaint.
  std::uint64_t revision() const { return revision_; }
  // Changes with every clear: what was drawn before is gone.
  std::uint64_t clears() const { return clears_; }

 private:
  std::vector<Rgb> pixels_;
  std::vector<TextMark> texts_;
  Rgb pen_ = clBlack;
  Rgb brush_ = clWhite;
  int penX_ = 0;
  int penY_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t clears_ = 0;
};

// The window's refresh: the client area in clSilver with the lowered bevels of
// the three plot areas (Bevel1, Bevel2, Bevel3). Pen, brush and position keep
// their values.
void refreshWindow(Canvas& canvas);

}  // namespace bls
