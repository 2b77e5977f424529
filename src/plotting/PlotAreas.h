// The three plot areas in client pixels. Each is the rectangle of its bevel in
// the control catalogue, so moving a plot is one edit there; the frames, the
// grids, the bevels of a refresh and every plot scale follow.
#pragma once

namespace bls {

struct PixelRect {
  int left, top, width, height;
};

const PixelRect& DispersionArea();  // Bevel1: q*d across, velocity up
const PixelRect& DetGArea();        // Bevel3: velocity across, det_g up
const PixelRect& MapArea();         // Bevel2: the correlation map

}  // namespace bls
