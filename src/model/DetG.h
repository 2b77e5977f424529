// det_g: the determinant of the 6 x 6 sagittal boundary-condition matrix of a
// layer (thickness d, free surface at z = d) on a substrate, at phase velocity
// v (m/s) and surface wave vector q (1/m). Its zeros are the Rayleigh and
// Sezawa modes.
#pragma once

#include "model/Workspace.h"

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

// Pivot threshold of every det_g determinant.
inline constexpr double kDetGThreshold = 1e-36;
// GPa to Pa in the stress rows.
inline constexpr TFloat kStressScale = 1e9L;

// Fills rows 1 ... 6, columns 1 ... 6 of `matrix` (already of order 6) from
// model.phaseVelocity, model.waveNumber, the modified constants and the inputs;
// also stores the inputs and the stress scale in the model.
void BuildBoundaryMatrix(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs);

// phaseVelocity = v, waveNumber = q, build, determinant; the result is also
// left in model.detG. The matrix must have order 6 (ResizeMatrix(m, 6, 6)).
TZespol EvaluateDetG(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs, TFloat v, TFloat q);

// Convenience for single evaluations: sizes the workspace matrix, parses the
// three edits and evaluates.
TZespol EvaluateDetG(Workspace& ws, TFloat v, TFloat q);

// sqrt(re^2 + im^2) in extended precision.
TFloat Modulus(TZespol z);

}  // namespace bls
