// Everything an operation works on: the controls, the model state, the canvas
// and the boundary matrix that every det_g evaluation reuses.
#pragma once

#include "form/Form.h"
#include "model/Model.h"
#include "numeric/Macierze.h"
#include "plotting/Canvas.h"

namespace bls {

struct Workspace {
  Form form;
  Model model;
  Canvas canvas;
  TMacierzeZespol boundaryMatrix;
};

}  // namespace bls
