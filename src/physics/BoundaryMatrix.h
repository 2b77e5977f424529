// det_g: the determinant of the 6 x 6 sagittal boundary-condition matrix of a
// layer (thickness d, free surface at z = d) on a substrate, at phase velocity
// v (m/s) and surface wave vector q (1/m). Its zeros are the Rayleigh and
// Sezawa modes. Plain inputs: nothing of the window.
#pragma once

#include "numeric/Macierze.h"
#include "physics/Material.h"

namespace bls {

// Pivot threshold of every det_g determinant.
inline constexpr double kDetGThreshold = 1e-36;

// Fills rows 1 ... 6, columns 1 ... 6 of `matrix`, which must already have
// order 6 (ResizeMatrix(matrix, 6, 6)); row 0 and column 0 are not touched.
// Columns: substrate transverse and longitudinal waves, then the layer's
// transverse and longitudinal waves with phase E-, then with phase E+. Rows:
// displacements and stresses at the interface, then the stresses at the free
// surface. The stress rows carry kPascalPerGPa, so det_g is unnormalised
// (about 1e55 ... 1e64 for the window's defaults). Each material's c44 is read
// as given, not derived from c11 and c12.
void BuildBoundaryMatrix(const LayeredHalfSpace& system, TFloat q, TFloat v, TMacierzeZespol& matrix);

// Builds the matrix in `scratch` (order 6) and eliminates it in place:
// det_g with pivot threshold kDetGThreshold, exactly 0 + 0i when a pivot
// falls below it. Allocates nothing; one scratch matrix per thread.
TZespol DetG(const LayeredHalfSpace& system, TFloat q, TFloat v, TMacierzeZespol& scratch);

// sqrt(re^2 + im^2) in extended precision.
TFloat Modulus(TZespol z);

}  // namespace bls
