// The line of a leaky mode in a BLS spectrum. With fields exp(i (q x -
// omega t)) at the real q that the scattering geometry fixes, the mode's
// amplitude decays as exp(Im(omega) t), omega = q v: its power spectrum is a
// Lorentzian centred on f_r = Re(v) q / (2 pi) with a full width at half
// maximum of 2 |Im f|, Im f = Im(v) q / (2 pi). That is the intrinsic width
// only: a measured line adds the instrument's resolution and the broadening
// from the spread of q over the collection aperture.
#pragma once

#include "physics/SecularFunction.h"

namespace bls {

// Im f = Im(v) q / (2 pi), Hz, for a velocity v (m/s) at the wave vector q
// (1/m): negative for a leaky mode, zero for a true one.
TFloat ImaginaryFrequency(ComplexTFloat velocity, TFloat q);

// The intrinsic full width at half maximum, 2 |Im f|, in GHz.
TFloat IntrinsicWidthGHz(ComplexTFloat velocity, TFloat q);

}  // namespace bls
