// Everything an operation works on: the controls, the model state, the canvas,
// the boundary matrix that every det_g evaluation reuses, how long
// operations report progress and use threads, the latest mode branches and
// what the plots show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "form/Form.h"
#include "model/ModeBranchCache.h"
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
  ModeBranchCache branches;
  // What the correlation map shows when it is not the g correlator, for the
  // window to caption the map with; it holds while the canvas has not been
  // cleared since (mapCaptionClears == canvas.clears()).
  std::string mapCaption;
  std::uint64_t mapCaptionClears = 0;
  // What the plots show, for the exports.
  PlotRecord plots;
  // Where the command line takes the scan the window writes: when set, a
  // det_g scan appends its lines here instead of writing "test.txt".
  std::string* scanOutput = nullptr;
};

}  // namespace bls
