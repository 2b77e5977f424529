#include "model/DetG.h"

#include <cstring>

#include "model/Conventions.h"

namespace bls {

namespace {

// A plain copy through the integer unit: an evaluation makes more than a
// dozen of them, and on the x87 an 80-bit load and store pair costs several
// arithmetic operations.
inline void CopyValue(TFloat& to, const TFloat& from) { std::memcpy(&to, &from, sizeof to); }

inline void CopyMaterial(Material& to, const TFloat& density, const TFloat& c11, const TFloat& c12,
                         const TFloat& c44) {
  CopyValue(to.density, density);
  CopyValue(to.c11, c11);
  CopyValue(to.c12, c12);
  CopyValue(to.c44, c44);
}

// What every evaluation leaves in the model besides v, q and det_g.
inline void StoreInputs(Model& model, const DetGInputs& in) {
  CopyValue(model.rhoSub, in.rhoSub);
  CopyValue(model.rhoLay, in.rhoLay);
  CopyValue(model.thicknessM, in.thicknessM);
  CopyValue(model.stressScale, kPascalPerGPa);
}

}  // namespace

DetGInputs ReadDetGInputs(const Form& form) {
  DetGInputs in;
  in.rhoSub = form.number(ControlId::Edit1);
  in.rhoLay = form.number(ControlId::Edit5);
  in.thicknessM = form.number(ControlId::Edit6) * kThicknessNmToM;
  return in;
}

LayeredHalfSpace ModifiedHalfSpace(const Model& m, const DetGInputs& in) {
  LayeredHalfSpace system;
  CopyMaterial(system.substrate, in.rhoSub, m.c11SubMod, m.c12SubMod, m.c44SubMod);
  CopyMaterial(system.layer, in.rhoLay, m.c11LayMod, m.c12LayMod, m.c44LayMod);
  CopyValue(system.thicknessM, in.thicknessM);
  return system;
}

void BuildBoundaryMatrix(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs) {
  StoreInputs(model, inputs);
  BuildBoundaryMatrix(ModifiedHalfSpace(model, inputs), model.waveNumber, model.phaseVelocity, matrix);
}

TZespol EvaluateDetG(Model& model, TMacierzeZespol& matrix, const DetGInputs& inputs, TFloat v, TFloat q) {
  CopyValue(model.phaseVelocity, v);
  CopyValue(model.waveNumber, q);
  StoreInputs(model, inputs);
  model.detG = DetG(ModifiedHalfSpace(model, inputs), q, v, matrix);
  return model.detG;
}

TZespol EvaluateDetG(Workspace& ws, TFloat v, TFloat q) {
  ResizeMatrix(ws.boundaryMatrix, 6, 6);
  return EvaluateDetG(ws.model, ws.boundaryMatrix, ReadDetGInputs(ws.form), v, q);
}

}  // namespace bls
