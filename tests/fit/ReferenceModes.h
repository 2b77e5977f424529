// The surface modes of a layer on a substrate by a second formulation, kept as
// the yardstick of the fit: the layer's transfer matrix. The state vector
// (u_x, u_z / i, sigma_xz / k, sigma_zz / (i k)) of a sagittal wave
// exp(i (k x - omega t)) obeys b' = A b along k z, with a real 4 x 4 A for
// real velocities. The substrate's two partial waves that decay into the
// depth give the state at the interface; the layer's matrix exponential
// carries it to the surface, where both stresses must vanish: a real 2 x 2
// determinant, smooth in v below the substrate's transverse velocity and
// with no false zero at the layer's bulk velocities. The layer's transfer
// matrix exp(q d A) comes from the two eigenvalues of A^2 (Sylvester's
// formula). Roots by a grid scan and bisection to the last bit.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "numeric/TypyPod.h"

namespace bls::test::reference {

struct IsotropicSolid {
  TFloat density;   // kg/m3
  TFloat c11, c12;  // GPa
  TFloat c44() const { return (c11 - c12) / 2; }
  TFloat transverseVelocity() const { return std::sqrt(c44() * 1e9L / density); }
};

struct LayerOnSubstrate {
  IsotropicSolid substrate, layer;
};

using Vec4 = std::array<TFloat, 4>;
using Mat4 = std::array<Vec4, 4>;

inline Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 c{};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 4; ++j) c[i][j] += a[i][k] * b[k][j];
  return c;
}

// The system matrix with stresses in units of `stiffness` (GPa) and
// x = rho v^2 in GPa.
inline Mat4 SystemMatrix(const IsotropicSolid& m, TFloat x, TFloat stiffness) {
  const TFloat c11 = m.c11 / stiffness, c12 = m.c12 / stiffness, c44 = m.c44() / stiffness;
  const TFloat xs = x / stiffness;
  return Mat4{{{0, 1, 1 / c44, 0},
               {-c12 / c11, 0, 0, 1 / c11},
               {c11 - c12 * c12 / c11 - xs, 0, 0, c12 / c11},
               {0, -xs, -1, 0}}};
}

// exp(zeta A) for the system matrix of an isotropic solid. A's eigenvalues
// are +-sqrt(l) and +-sqrt(t), with l = 1 - x/c11 and t = 1 - x/c44, so
// B = A^2 has the two eigenvalues l and t and exp(zeta A) = cosh(zeta sqrt(B))
// + A sinh(zeta sqrt(B)) / sqrt(B), each function of B by Sylvester's formula
// f(B) = (f(l) (B - t) - f(t) (B - l)) / (l - t). cosh(zeta sqrt(y)) and
// sinh(zeta sqrt(y)) / sqrt(y) are entire in y: cos and sin below zero.
inline Mat4 Propagator(const Mat4& a, TFloat l, TFloat t, TFloat zeta) {
  const auto even = [zeta](TFloat y) {
    return y >= 0 ? std::cosh(zeta * std::sqrt(y)) : std::cos(zeta * std::sqrt(-y));
  };
  const auto odd = [zeta](TFloat y) {
    if (y == 0) return zeta;
    return y > 0 ? std::sinh(zeta * std::sqrt(y)) / std::sqrt(y)
                 : std::sin(zeta * std::sqrt(-y)) / std::sqrt(-y);
  };
  const Mat4 b = Multiply(a, a);
  const auto function = [&](TFloat fl, TFloat ft) {
    Mat4 f{};
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        const TFloat identity = i == j ? 1 : 0;
        f[i][j] = (fl * (b[i][j] - t * identity) - ft * (b[i][j] - l * identity)) / (l - t);
      }
    }
    return f;
  };
  Mat4 p = function(even(l), even(t));
  const Mat4 aOdd = Multiply(a, function(odd(l), odd(t)));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p[i][j] += aOdd[i][j];
  return p;
}

// The stresses at the free surface of the two substrate waves carried
// through the layer, as a 2 x 2 determinant. Zero at a mode.
inline TFloat SurfaceDeterminant(const LayerOnSubstrate& s, TFloat qd, TFloat v) {
  const TFloat unit = s.layer.c44();
  const TFloat xSub = s.substrate.density * v * v / 1e9L;
  const TFloat xLay = s.layer.density * v * v / 1e9L;
  const IsotropicSolid& m = s.substrate;
  const TFloat c44 = m.c44() / unit, c11 = m.c11 / unit, c12 = m.c12 / unit;
  // Decay rates into the depth (growth along z, the substrate lying below).
  const TFloat lambdaL = std::sqrt(1 - xSub / m.c11);
  const TFloat lambdaT = std::sqrt(1 - xSub / m.c44());
  const Vec4 longitudinal = {1, -lambdaL, 2 * c44 * lambdaL, c12 - c11 * lambdaL * lambdaL};
  const Vec4 transverse = {-lambdaT, 1, -c44 * (1 + lambdaT * lambdaT), 2 * c44 * lambdaT};
  const Mat4 p =
      Propagator(SystemMatrix(s.layer, xLay, unit), 1 - xLay / s.layer.c11, 1 - xLay / s.layer.c44(), qd);
  TFloat stress[2][2] = {};
  for (int r = 0; r < 2; ++r) {
    for (int k = 0; k < 4; ++k) {
      stress[r][0] += p[2 + r][k] * longitudinal[k];
      stress[r][1] += p[2 + r][k] * transverse[k];
    }
  }
  return stress[0][0] * stress[1][1] - stress[0][1] * stress[1][0];
}

// Every mode velocity (m/s) at q d below the substrate's transverse velocity,
// ascending: R, S1, ... Scans from half the smaller transverse velocity in
// `steps` steps; roots closer than a step are not resolved (the cases used
// have their modes hundreds of m/s apart).
inline std::vector<TFloat> ModeVelocities(const LayerOnSubstrate& s, TFloat qd, int steps = 600) {
  const TFloat top = s.substrate.transverseVelocity();
  const TFloat bottom = std::min(top, s.layer.transverseVelocity()) / 2;
  std::vector<TFloat> roots;
  TFloat vPrev = bottom, fPrev = SurfaceDeterminant(s, qd, bottom);
  for (int i = 1; i <= steps; ++i) {
    // The last point sits just below vT_S, where the substrate's transverse
    // decay rate is still real.
    const TFloat v = i == steps ? top * (1 - 1e-15L) : bottom + (top - bottom) * i / steps;
    const TFloat f = SurfaceDeterminant(s, qd, v);
    if ((fPrev < 0) != (f < 0)) {
      TFloat lo = vPrev, hi = v, flo = fPrev;
      for (int k = 0; k < 200 && hi - lo > 0; ++k) {
        const TFloat mid = lo + (hi - lo) / 2;
        if (mid == lo || mid == hi) break;
        const TFloat fm = SurfaceDeterminant(s, qd, mid);
        if ((fm < 0) == (flo < 0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      roots.push_back(lo + (hi - lo) / 2);
    }
    vPrev = v;
    fPrev = f;
  }
  return roots;
}

}  // namespace bls::test::reference
