// det_g as the window evaluates it: the physics of physics/BoundaryMatrix.h on
// the model's modified constants and the densities and thickness typed in the
// window, with the evaluation's inputs and result left in the model fields the
// window's operations read back (rhoSub, rhoLay, thicknessM, phaseVelocity,
// waveNumber, stressScale, detG).
#pragma once

#include "model/Workspace.h"
#include "physics/BoundaryMatrix.h"

namespace bls {

// The three inputs an evaluation parses from the window: densities (kg/m3)
// and layer thickness (m). Nothing can change them during one operation, so an
// operation may read them once and reuse them for all its evaluations.
struct DetGInputs {
  TFloat rhoSub = 0;      // Edit1
  TFloat rhoLay = 0;      // Edit5
  TFloat thicknessM = 0;  // Edit6 * 1e-9
};
DetGInputs ReadDetGInputs(const Form& form);

// The layered half-space the window evaluates: the modified constants of the
// model, each material with the model's own c44, and the inputs.
LayeredHalfSpace ModifiedHalfSpace(const Model& model, const DetGInputs& inputs);

// Stores the inputs and the stress scale in the model, then fills rows
// 1 ... 6, columns 1 ... 6 of `matrix` (already of order 6) at
// model.phaseVelocity and model.waveNumber.
void BuildBoundaryMatrix(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs);

// phaseVelocity = v, waveNumber = q, build, determinant; the result is also
// left in model.detG. The matrix must have order 6 (ResizeMatrix(m, 6, 6)).
TZespol EvaluateDetG(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs, TFloat v, TFloat q);

// Convenience for single evaluations: sizes the workspace matrix, parses the
// three edits and evaluates.
TZespol EvaluateDetG(Workspace& ws, TFloat v, TFloat q);

}  // namespace bls
