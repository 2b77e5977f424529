// Everything an operation works on: the controls, the model state, the canvas,
// the boundary matrix that every det_g evaluation reuses, how long
// operations report progress and use threads, and what the plots show.
#pragma once

#include "form/Form.h"
#include "model/Model.h"
#include "model/PlotRecord.h"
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
  // What the plots show, for the exports.
  PlotRecord plots;
};

}  // namespace bls
