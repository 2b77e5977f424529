// The tables behind the correlation maps: the four constants a map can
// sweep, the mapped pairs and the resolutions.
#pragma once

#include "fit/FitParameters.h"
#include "form/Controls.h"
#include "model/Model.h"

namespace bls {

// Items of "Correlation x" / "Correlation y": "c11_S", "c12_S", "c11_L", "c12_L".
inline constexpr int kMapConstantCount = 4;

struct MapConstant {
  TFloat Model::*modified;  // the field a map sweeps, GPa
  TFloat Model::*start;     // its Handy Mode centre, GPa
  ControlId rangeMin;       // Handy Mode label at the slider's bottom (0.6 x start)
  ControlId rangeMax;       // label at its top (1.4 x start)
  ControlId slider;
  bool layer;  // false: substrate
  FitParameter parameter;  // the same constant as the fit names it
};

// Item 0 ... 3; nothing for any other index.
const MapConstant* MapConstantOf(int item);

// A mapped pair (x item before y item). Bounds are in steps s of the map:
// columns while x < xmax - columnBoundSteps * s, rows from
// ymin + firstRowSteps * s while y < ymax (+ s when rowBoundPlusStep).
struct MapPair {
  int columnBoundSteps;
  int firstRowSteps;
  bool rowBoundPlusStep;
  int cellSizeByResolution[4];  // pixels, indexed by the "Resolution" item
};

// Nothing unless 0 <= x < y <= 3.
const MapPair* MapPairOf(int xItem, int yItem);

// Steps N across the x range for the "Resolution" item ("S", "L", "M", "XL");
// 0 for any other index.
int MapStepsOf(int resolutionItem);

}  // namespace bls
