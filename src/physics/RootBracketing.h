// Finding every zero of a smooth real function on an interval: brackets from
// the sign changes over a grid, pairs of close zeros split where |f| has a
// local minimum without a sign change, and Brent's method inside a bracket.
// Every loop has a fixed bound.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "numeric/TypyPod.h"

namespace bls {

// [lo, hi] with f(lo) and f(hi) of opposite signs, or lo == hi where f is
// exactly zero.
struct Bracket {
  TFloat lo = 0, hi = 0;
  TFloat fLo = 0, fHi = 0;
};

inline int SignOf(TFloat y) { return (y > 0) - (y < 0); }

// Brent's method (Brent 1973, "zero"): a point within
// 4 eps |x| + absTolerance of a zero of f in the bracket. At most 200
// evaluations.
template <class F>
TFloat BrentRoot(F&& f, Bracket b, TFloat absTolerance) {
  constexpr TFloat kEps = std::numeric_limits<TFloat>::epsilon();
  TFloat a = b.lo, fa = b.fLo;
  TFloat c = b.hi, fc = b.fHi;
  if (fa == 0) return a;
  if (fc == 0) return c;
  TFloat bx = c, fb = fc;
  c = a;
  fc = fa;
  TFloat d = bx - a, e = d;
  for (int iteration = 0; iteration < 200; ++iteration) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = bx - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = bx;
      bx = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const TFloat tol = 2 * kEps * std::fabs(bx) + absTolerance / 2;
    const TFloat m = (c - bx) / 2;
    if (std::fabs(m) <= tol || fb == 0) return bx;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      TFloat p, q;
      const TFloat s = fb / fa;
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const TFloat qa = fa / fc, r = fb / fc;
        p = s * (2 * m * qa * (qa - r) - (bx - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) {
        q = -q;
      } else {
        p = -p;
      }
      if (2 * p < 3 * m * q - std::fabs(tol * q) && p < std::fabs(e * q / 2)) {
        e = d;
        d = p / q;
      } else {
        d = e = m;
      }
    } else {
      d = e = m;
    }
    a = bx;
    fa = fb;
    bx += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(bx);
  }
  return bx;
}

// Looks for a point between lo and hi where f takes the sign opposite to
// `sign` (the sign f has at lo, hi and the sample between): golden-section
// and parabolic minimisation of sign * f (Brent's "localmin"), stopping as
// soon as the sign flips. At most 60 evaluations; the interval is searched
// down to `resolution`. Returns the point with f there, or nothing.
template <class F>
bool SplitPair(F&& f, TFloat lo, TFloat hi, int sign, TFloat resolution, TFloat& point, TFloat& value) {
  const TFloat golden = (3 - std::sqrt(TFloat(5))) / 2;
  TFloat a = lo, b = hi;
  TFloat v = a + golden * (b - a), w = v, x = v;
  TFloat fx = sign * f(x);
  if (fx < 0) {
    point = x;
    value = sign * fx;
    return true;
  }
  TFloat fv = fx, fw = fx;
  TFloat d = 0, e = 0;
  for (int iteration = 0; iteration < 60; ++iteration) {
    const TFloat mid = (a + b) / 2;
    const TFloat tol = resolution;
    if (std::fabs(x - mid) <= 2 * tol - (b - a) / 2) return false;
    bool parabolic = false;
    if (std::fabs(e) > tol) {
      TFloat r = (x - w) * (fx - fv);
      TFloat q = (x - v) * (fx - fw);
      TFloat p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const TFloat eOld = e;
      e = d;
      if (std::fabs(p) < std::fabs(q * eOld / 2) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const TFloat u = x + d;
        if (u - a < 2 * tol || b - u < 2 * tol) d = x < mid ? tol : -tol;
        parabolic = true;
      }
    }
    if (!parabolic) {
      e = (x < mid ? b : a) - x;
      d = golden * e;
    }
    const TFloat u = x + (std::fabs(d) >= tol ? d : (d > 0 ? tol : -tol));
    const TFloat fu = sign * f(u);
    if (fu < 0) {
      point = u;
      value = sign * fu;
      return true;
    }
    if (fu <= fx) {
      if (u < x) {
        b = x;
      } else {
        a = x;
      }
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x) {
        a = u;
      } else {
        b = u;
      }
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  return false;
}

// Whether the parabola through three samples of one sign dips to the other
// sign or close to zero between them: a hint that two zeros hide there.
inline bool ParabolaDips(TFloat x0, TFloat y0, TFloat x1, TFloat y1, TFloat x2, TFloat y2) {
  const TFloat d01 = (y1 - y0) / (x1 - x0);
  const TFloat d12 = (y2 - y1) / (x2 - x1);
  const TFloat curvature = (d12 - d01) / (x2 - x0);  // half the second derivative
  if (!(curvature * SignOf(y1) > 0)) return false;
  // The parabola is y1 + slope (x - x1) + curvature (x - x1)^2.
  const TFloat slope = d01 + curvature * (x1 - x0);  // derivative at x1
  const TFloat vertex = y1 - slope * slope / (4 * curvature);
  return std::fabs(vertex) < std::fabs(y1) / 4 || SignOf(vertex) != SignOf(y1);
}

// Brackets of every zero of f over an ascending grid with its samples. A
// sign change between neighbours is one bracket; an exact zero at a sample
// is a bracket of width zero. Where three samples of one sign have their
// smallest magnitude in the middle, the interval is searched for a sign
// flip (two zeros) when `thorough`, or else only when the parabola through
// them dips: `resolution` bounds the search.
template <class F>
std::vector<Bracket> FindBrackets(F&& f, const std::vector<TFloat>& x, const std::vector<TFloat>& y,
                                  bool thorough, TFloat resolution) {
  std::vector<Bracket> brackets;
  const std::size_t n = x.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (y[i] == 0) {
      brackets.push_back({x[i], x[i], 0, 0});
      continue;
    }
    if (i + 1 < n && SignOf(y[i]) * SignOf(y[i + 1]) < 0)
      brackets.push_back({x[i], x[i + 1], y[i], y[i + 1]});
    // A pair of zeros between samples i - 1 and i + 1 (or within the first or
    // last interval when thorough).
    const bool interior = i > 0 && i + 1 < n;
    if (interior) {
      const int s = SignOf(y[i]);
      if (SignOf(y[i - 1]) != s || SignOf(y[i + 1]) != s) continue;
      if (!(std::fabs(y[i]) < std::fabs(y[i - 1]) && std::fabs(y[i]) <= std::fabs(y[i + 1]))) continue;
      if (!thorough && !ParabolaDips(x[i - 1], y[i - 1], x[i], y[i], x[i + 1], y[i + 1])) continue;
      TFloat point = 0, value = 0;
      if (SplitPair(f, x[i - 1], x[i + 1], s, resolution, point, value)) {
        // Both halves hold a sign change; the middle sample lies in one of
        // them, which then holds it with the right sign at its end.
        if (point < x[i]) {
          brackets.push_back({x[i - 1], point, y[i - 1], value});
          brackets.push_back({point, x[i], value, y[i]});
        } else {
          brackets.push_back({x[i], point, y[i], value});
          brackets.push_back({point, x[i + 1], value, y[i + 1]});
        }
      }
    } else if (thorough && n >= 2) {
      const std::size_t j = i == 0 ? 1 : n - 2;
      if (SignOf(y[j]) != SignOf(y[i]) || !(std::fabs(y[i]) < std::fabs(y[j]))) continue;
      TFloat point = 0, value = 0;
      const TFloat lo = i == 0 ? x[0] : x[n - 2], hi = i == 0 ? x[1] : x[n - 1];
      if (SplitPair(f, lo, hi, SignOf(y[i]), resolution, point, value)) {
        const TFloat yLo = i == 0 ? y[0] : y[n - 2], yHi = i == 0 ? y[1] : y[n - 1];
        brackets.push_back({lo, point, yLo, value});
        brackets.push_back({point, hi, value, yHi});
      }
    }
  }
  std::sort(brackets.begin(), brackets.end(), [](const Bracket& a, const Bracket& b) { return a.lo < b.lo; });
  return brackets;
}

}  // namespace bls
