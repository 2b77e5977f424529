// A stand-in for the mode branches with one mode whose velocity is a given
// function of the structure and q d, for the parts of the fit that do not
// care about the physics (starts, warnings, the edge of the range): its
// minima are known in closed form. The secular function is
// vT_S sqrt(1 - alpha^2) - V; the mode exists while 0 < V < vT_S.
#pragma once

#include <cmath>
#include <functional>
#include <numbers>

#include "fit/SurfaceModeSolver.h"
#include "physics/Measurement.h"

namespace bls::test {

class OneModeSolver : public SurfaceModeSolver {
 public:
  using Velocity = std::function<TFloat(const LayeredHalfSpace&, TFloat qd)>;
  explicit OneModeSolver(Velocity v) : velocity_(std::move(v)) {}

  std::vector<std::vector<SurfaceMode>> modes(const LayeredHalfSpace& s,
                                              const std::vector<TFloat>& qd) const override {
    const TFloat vT = TransverseVelocity(s.substrate);
    std::vector<std::vector<SurfaceMode>> out(qd.size());
    for (std::size_t k = 0; k < qd.size(); ++k) {
      const TFloat v = velocity_(s, qd[k]);
      if (v > 0 && v < vT) out[k].push_back({v, std::sqrt(1 - (v / vT) * (v / vT))});
    }
    return out;
  }
  TFloat secular(const LayeredHalfSpace& s, TFloat qd, TFloat alpha) const override {
    return TransverseVelocity(s.substrate) * std::sqrt(1 - alpha * alpha) - velocity_(s, qd);
  }

 private:
  Velocity velocity_;
};

// R peaks at the angles (degrees) measuring velocity v at 532 nm.
inline MeasuredPeaks PeaksOfVelocity(TFloat v, std::initializer_list<double> angles, double sigma = 0.1) {
  MeasuredPeaks out;
  for (double a : angles) {
    const double f = static_cast<double>(2 * v * std::sin(a * std::numbers::pi / 180) / 532);
    out.push_back({a, 0, f, sigma});
  }
  return out;
}

}  // namespace bls::test
