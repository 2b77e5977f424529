// The g correlator: root of the summed squared |det_g| at the measured R and
// S_1 points, divided by fine * coarse scale factor; shown in MaskEdit41.
#pragma once

#include "model/DetG.h"
#include "model/Workspace.h"

namespace bls {

// What an evaluation reads from the window. Nothing can change these texts
// during one operation, so a map reads them once for all its cells.
struct CorrelatorInputs {
  TFloat lambdaM = 0;      // Edit4 * 1e-9, m
  DetGInputs detG;         // densities and thickness
  TFloat coarseScale = 0;  // MaskEdit5
  TFloat fine = 0;         // Edit231
};
CorrelatorInputs ReadCorrelatorInputs(const Form& form);

// The correlator's model part: lambdaM, the per-angle terms, the coarse factor
// and gCorrelator, plus the det_g fields of its last evaluation. Touches no
// control, so a worker thread may run it on a model of its own. `matrix` must
// have order 6. A fault leaves the terms computed so far.
void ComputeGCorrelator(Model& m, TMacierzeZespol& matrix, const CorrelatorInputs& inputs);

// A g correlator as MaskEdit41 shows it: 10 significant digits.
void ShowGCorrelator(Form& form, TFloat g);

// Reads the inputs, computes and shows.
void evaluateGCorrelator(Workspace& ws);
// Computes with inputs read earlier in the same operation, and shows.
void evaluateGCorrelator(Workspace& ws, const CorrelatorInputs& inputs);

}  // namespace bls
