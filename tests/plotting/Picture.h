// ASCII pictures of a canvas region for exact pixel comparisons: '#' where the
// pixel has the ink colour, '.' elsewhere, one line per row.
#pragma once

#include <string>

#include "plotting/Canvas.h"

namespace bls::test {

inline std::string Picture(const Canvas& canvas, int left, int top, int width, int height, Rgb ink) {
  std::string picture;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) picture += canvas.pixel(x, y) == ink ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

inline int CountPixels(const Canvas& canvas, Rgb color) {
  int count = 0;
  for (Rgb pixel : canvas.pixels()) count += pixel == color ? 1 : 0;
  return count;
}

}  // namespace bls::test
