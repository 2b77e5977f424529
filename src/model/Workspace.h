// Everything an operation works on: the controls, the model state, the canvas,
// the boundary matrix that every det_g evaluation reuses, and how long
// operations report progress and use threads.
#pragma once

#include <cstdint>
#include <string>

#include "form/Form.h"
#include "model/Model.h"
#include "model/Progress.h"
#include "numeric/Macierze.h"
#include "plotting/Canvas.h"

namespace bls {

struct Workspace {
  Form form;
  Model model;
  Canvas canvas;
  TMacierzeZespol boundaryMatrix;
  RunControl run;
  // What the correlation map shows when it is not the g correlator, for the
  // window to caption the map with; it holds while the canvas has not been
  // cleared since (mapCaptionClears == canvas.clears()).
  std::string mapCaption;
  std::uint64_t mapCaptionClears = 0;
};

}  // namespace bls
