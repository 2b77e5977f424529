/*
 * Evaluates the boundary determinant of a layer on a substrate at 256 bits with MPC and MPFR,
 * independently of the code under test. Cx and Fr wrap one mpc_t or mpfr_t each and free it on
 * destruction. MakeWave turns a velocity into one partial wave's gamma and phase factors, and
 * State::reducedAt fills the 6 x 6 matrix from the four waves. Determinant then reduces that
 * matrix, and the result is divided by 4 gamma_TL gamma_LL. The public methods lift long double
 * inputs to full precision, apply any offset there and round only the final value back;
 * RayleighVelocity alone works in long double.
 */
#include "physics/HighPrecisionDetG.h"

#include <mpc.h>
#include <mpfr.h>

#include <cmath>
#include <utility>
#include <vector>

namespace bls::test {

namespace {

// MPFR and MPC round each result to the destination's precision, so every intermediate held in a
// Cx or Fr carries these 256 bits.
constexpr mpfr_prec_t kBits = 256;

// A complex number at kBits with the few operations the matrix needs.
class Cx {
 public:
  // mpc_init2 leaves the value undefined (NaN), so it is set to zero here; every operator relies
  // on this and writes only into a fresh Cx.
  Cx() {
    mpc_init2(z_, kBits);
    mpc_set_ui(z_, 0, MPC_RNDNN);
  }
  Cx(long double re) : Cx() { mpc_set_ld(z_, re, MPC_RNDNN); }
  // A copy first initialises its own storage, so each Cx owns exactly one mpc_t, which the
  // destructor frees once.
  Cx(const Cx& o) : Cx() { mpc_set(z_, o.z_, MPC_RNDNN); }
  Cx& operator=(const Cx& o) {
    mpc_set(z_, o.z_, MPC_RNDNN);
    return *this;
  }
  ~Cx() { mpc_clear(z_); }
  static Cx real(const mpfr_t x) {
    Cx c;
    mpc_set_fr(c.z_, x, MPC_RNDNN);
    return c;
  }
  // The real part keeps the zero from the default constructor.
  static Cx imag(const mpfr_t y) {
    Cx c;
    mpfr_set(mpc_imagref(c.z_), y, MPFR_RNDN);
    return c;
  }
  friend Cx operator+(const Cx& a, const Cx& b) {
    Cx c;
    mpc_add(c.z_, a.z_, b.z_, MPC_RNDNN);
    return c;
  }
  friend Cx operator-(const Cx& a, const Cx& b) {
    Cx c;
    mpc_sub(c.z_, a.z_, b.z_, MPC_RNDNN);
    return c;
  }
  friend Cx operator*(const Cx& a, const Cx& b) {
    Cx c;
    mpc_mul(c.z_, a.z_, b.z_, MPC_RNDNN);
    return c;
  }
  friend Cx operator/(const Cx& a, const Cx& b) {
    Cx c;
    mpc_div(c.z_, a.z_, b.z_, MPC_RNDNN);
    return c;
  }
  Cx operator-() const { return Cx(0) - *this; }
  Cx sqrt() const {
    Cx c;
    mpc_sqrt(c.z_, z_, MPC_RNDNN);
    return c;
  }
  bool isReal() const { return mpfr_zero_p(mpc_imagref(z_)); }
  mpfr_srcptr realPart() const { return mpc_realref(z_); }
  static Cx of(std::complex<long double> v) {
    Cx c;
    mpfr_set_ld(mpc_realref(c.z_), v.real(), MPFR_RNDN);
    mpfr_set_ld(mpc_imagref(c.z_), v.imag(), MPFR_RNDN);
    return c;
  }
  Cx exp() const {
    Cx c;
    mpc_exp(c.z_, z_, MPC_RNDNN);
    return c;
  }
  // |re| + |im|, for pivoting.
  long double size() const {
    // Pivot sizes are only compared with each other, so rounding them to long double is enough to
    // order the candidates.
    return std::abs(mpfr_get_ld(mpc_realref(z_), MPFR_RNDN)) +
           std::abs(mpfr_get_ld(mpc_imagref(z_), MPFR_RNDN));
  }
  bool isZero() const { return mpfr_zero_p(mpc_realref(z_)) && mpfr_zero_p(mpc_imagref(z_)); }
  std::complex<long double> value() const {
    return {mpfr_get_ld(mpc_realref(z_), MPFR_RNDN), mpfr_get_ld(mpc_imagref(z_), MPFR_RNDN)};
  }

 private:
  mpc_t z_;
};

// An MPFR real at kBits.
class Fr {
 public:
  // The value is NaN until set; copying is deleted because two copies would clear the same mpfr_t
  // twice.
  Fr() { mpfr_init2(x_, kBits); }
  explicit Fr(long double v) : Fr() { mpfr_set_ld(x_, v, MPFR_RNDN); }
  ~Fr() { mpfr_clear(x_); }
  Fr(const Fr&) = delete;
  Fr& operator=(const Fr&) = delete;
  mpfr_ptr get() { return x_; }
  mpfr_srcptr get() const { return x_; }

 private:
  mpfr_t x_;
};

// gamma and the phase factors E-, E+ = exp(+-i gamma q d) of one partial
// wave at the velocity v (m/s): Decaying takes the root with Im gamma <= 0,
// -i sqrt(1 - x) (for a real v above the bulk velocity the window's
// +sqrt(x - 1)); the substrate's transverse wave may take another
// (TransverseWave).
enum class Root { Decaying, Outgoing };

struct Wave {
  Cx gamma, minus, plus;
};

// x = rho v^2 / (c 1e9), with the modulus in GPa. For example, density 3970 and c44 = 168 give a
// transverse speed of about 6505 m/s, and at that v, x = 1 and gamma = 0.
Wave MakeWave(const Cx& v, long double density, long double modulusGPa, const Fr& qd, Root choice) {
  Fr t;
  mpfr_set_ld(t.get(), density, MPFR_RNDN);
  Cx x = v * v * Cx::real(t.get());
  mpfr_set_ld(t.get(), modulusGPa, MPFR_RNDN);
  mpfr_mul_ui(t.get(), t.get(), 1000000000u, MPFR_RNDN);
  x = x / Cx::real(t.get());  // rho v^2 / (c 1e9)
  Wave w;
  if (x.isReal()) {
    Fr root;
    mpfr_ui_sub(t.get(), 1, x.realPart(), MPFR_RNDN);  // 1 - x
    // This is true exactly when x > 1, i.e. v is above this wave's bulk velocity.
    const bool above = mpfr_sgn(t.get()) < 0;
    mpfr_abs(t.get(), t.get(), MPFR_RNDN);
    mpfr_sqrt(root.get(), t.get(), MPFR_RNDN);
    // Decaying: +sqrt(x - 1) above, -i sqrt(1 - x) below; outgoing: the
    // opposite signs.
    if (choice == Root::Outgoing) mpfr_neg(root.get(), root.get(), MPFR_RNDN);
    // Trace at x = 0.75: the root is 0.5. Decaying negates it once, giving gamma = -0.5i, while
    // Outgoing negates it twice, giving +0.5i. At x = 1.25, Decaying gives +0.5 and Outgoing gives
    // -0.5.
    if (above) {
      w.gamma = Cx::real(root.get());
    } else {
      mpfr_neg(root.get(), root.get(), MPFR_RNDN);
      w.gamma = Cx::imag(root.get());
    }
  } else if (choice == Root::Outgoing) {
    w.gamma = -(x - Cx(1)).sqrt();
  } else {
    w.gamma = Cx::imag(Fr(-1).get()) * (Cx(1) - x).sqrt();
  }
  // plus = exp(i qd gamma) and minus = exp(-i qd gamma). For gamma = -i a these become exp(qd a)
  // and exp(-qd a).
  const Cx iqd = Cx::imag(qd.get());
  w.plus = (iqd * w.gamma).exp();
  w.minus = (-(iqd * w.gamma)).exp();
  return w;
}

// The matrix is taken by value because elimination overwrites it. Rows are pivoted by size, each
// swap flips the sign, and det is the product of the pivots. A column whose largest entry is
// exactly zero gives 0 at once.
Cx Determinant(std::vector<std::vector<Cx>> a) {
  const std::size_t n = a.size();
  Cx det(1);
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t r = k + 1; r < n; ++r) {
      if (a[r][k].size() > a[pivot][k].size()) pivot = r;
    }
    if (a[pivot][k].isZero()) return Cx(0);
    if (pivot != k) {
      std::swap(a[pivot], a[k]);
      det = -det;
    }
    det = det * a[k][k];
    // Only columns after k are updated, since column k below the diagonal is never read again.
    for (std::size_t r = k + 1; r < n; ++r) {
      const Cx factor = a[r][k] / a[k][k];
      for (std::size_t c = k + 1; c < n; ++c) a[r][c] = a[r][c] - factor * a[k][c];
    }
  }
  return det;
}

}  // namespace

// Keeps the MPC types out of the header; it holds the materials and thickness the constructor
// copies in.
struct HighPrecisionDetG::State {
  Material substrate, layer;
  long double thicknessM = 0;

  // A real velocity always takes the AsDetG choice of the substrate's transverse wave.
  Cx reducedAt(const Fr& v, long double qValue) const {
    return reducedAt(Cx::real(v.get()), qValue, TransverseWave::AsDetG);
  }

  Cx reducedAt(const Cx& v, long double qValue, TransverseWave wave) const {
    // q d is formed at full precision from q and the thickness.
    Fr qd;
    mpfr_set_ld(qd.get(), qValue, MPFR_RNDN);
    Fr d(thicknessM);
    mpfr_mul(qd.get(), qd.get(), d.get(), MPFR_RNDN);
    // Only the substrate's transverse wave is chosen by the caller; the other three waves are
    // always Decaying.
    const Root transverse = wave == TransverseWave::Outgoing ? Root::Outgoing : Root::Decaying;
    const Wave tS = MakeWave(v, substrate.density, substrate.c44, qd, transverse);
    const Wave lS = MakeWave(v, substrate.density, substrate.c11, qd, Root::Decaying);
    const Wave tL = MakeWave(v, layer.density, layer.c44, qd, Root::Decaying);
    const Wave lL = MakeWave(v, layer.density, layer.c11, qd, Root::Decaying);
    // K = 1e9 turns the GPa moduli into Pa in the rows that contain moduli.
    const Cx K(1e9L), q(qValue), one(1), two(2), zero(0);
    const Cx c11S(substrate.c11), c12S(substrate.c12), c44S(substrate.c44);
    const Cx c11L(layer.c11), c12L(layer.c12), c44L(layer.c44);
    const Cx& gTS = tS.gamma;
    const Cx& gLS = lS.gamma;
    const Cx& gTL = tL.gamma;
    const Cx& gLL = lL.gamma;
    const Cx normalL = c11L * gLL * gLL + c12L;
    // The first two columns are the substrate's waves, which are zero in the last two rows. The
    // other four are the layer's transverse and longitudinal waves, each with both signs of gamma,
    // and the last two rows weight them by minus or plus phase factors.
    std::vector<std::vector<Cx>> m = {
        {-gTS, one, -gTL, -one, gTL, -one},
        {one, gLS, -one, gLL, -one, -gLL},
        {K * c44S * q * (one - gTS * gTS), two * K * c44S * q * gLS, K * c44L * q * (gTL * gTL - one),
         two * K * c44L * q * gLL, K * c44L * q * (gTL * gTL - one), -(two * K * c44L * q * gLL)},
        {K * q * gTS * (c11S - c12S), K * q * (c11S * gLS * gLS + c12S), K * q * gTL * (c11L - c12L),
         -(K * q * normalL), K * q * gTL * (c12L - c11L), -(K * q * normalL)},
        {zero, zero, q * (one - gTL * gTL) * tL.minus, -(two * q * gLL * lL.minus),
         q * (one - gTL * gTL) * tL.plus, two * q * gLL * lL.plus},
        {zero, zero, K * q * gTL * (c12L - c11L) * tL.minus, K * q * normalL * lL.minus,
         K * q * gTL * (c11L - c12L) * tL.plus, K * q * normalL * lL.plus},
    };
    // The quotient is taken at 256 bits, before any rounding to long double.
    return Determinant(std::move(m)) / (Cx(4) * gTL * gLL);
  }
};

HighPrecisionDetG::HighPrecisionDetG(const Material& substrate, const Material& layer, long double thicknessM)
    : state_(std::make_unique<State>()) {
  state_->substrate = substrate;
  state_->layer = layer;
  state_->thicknessM = thicknessM;
}

HighPrecisionDetG::~HighPrecisionDetG() = default;

// The velocity is scaled by 1 + relativeOffset in MPFR, so the offset does not pass through long
// double rounding of v.
std::complex<long double> HighPrecisionDetG::reduced(long double v, long double q,
                                                     long double relativeOffset) const {
  Fr velocity(v), factor(relativeOffset);
  mpfr_add_ui(factor.get(), factor.get(), 1, MPFR_RNDN);
  mpfr_mul(velocity.get(), velocity.get(), factor.get(), MPFR_RNDN);
  return state_->reducedAt(velocity, q).value();
}

std::complex<long double> HighPrecisionDetG::reducedAtSubstrateTransverse(long double q,
                                                                          long double relativeOffset) const {
  // vT_S = sqrt(c44 1e9 / rho) is computed entirely at 256 bits.
  Fr v, t;
  mpfr_set_ld(v.get(), state_->substrate.c44, MPFR_RNDN);
  mpfr_mul_ui(v.get(), v.get(), 1000000000u, MPFR_RNDN);
  mpfr_set_ld(t.get(), state_->substrate.density, MPFR_RNDN);
  mpfr_div(v.get(), v.get(), t.get(), MPFR_RNDN);
  mpfr_sqrt(v.get(), v.get(), MPFR_RNDN);
  Fr qq(q), factor(relativeOffset);
  mpfr_add_ui(factor.get(), factor.get(), 1, MPFR_RNDN);
  mpfr_mul(qq.get(), qq.get(), factor.get(), MPFR_RNDN);
  // q enters the matrix as a long double: the offset must survive rounding.
  return state_->reducedAt(v, mpfr_get_ld(qq.get(), MPFR_RNDN)).value();
}

std::complex<long double> HighPrecisionDetG::reduced(std::complex<long double> v, long double q,
                                                     TransverseWave wave) const {
  // The complex overload passes the caller's wave choice on; the real ones always use AsDetG.
  return state_->reducedAt(Cx::of(v), q, wave).value();
}

std::complex<long double> HighPrecisionDetG::newtonStep(std::complex<long double> v, long double q,
                                                        TransverseWave wave) const {
  // A central difference at 1e-20 relative: at 256 bits its error, some
  // 1e-40, is nothing against the steps of interest.
  const Cx at = Cx::of(v);
  // The step h is relative to v, so it points along v in the complex plane.
  const Cx h = at * Cx(1e-20L);
  const Cx slope = (state_->reducedAt(at + h, q, wave) - state_->reducedAt(at - h, q, wave)) / (Cx(2) * h);
  // This is -F / F' divided by v, i.e. the Newton correction relative to v.
  return (-(state_->reducedAt(at, q, wave) / slope) / at).value();
}

bool HighPrecisionDetG::zeroNear(long double v, long double q, long double width) const {
  const long double below = reduced(v, q, -width).real();
  const long double above = reduced(v, q, width).real();
  // The test is strict: a value of exactly zero at either end counts as no change.
  return (below < 0 && above > 0) || (below > 0 && above < 0);
}

int HighPrecisionDetG::signChanges(long double vLow, long double vHigh, long double q, int samples) const {
  int changes = 0;
  long double previous = 0;
  // The loop takes samples + 1 points, both ends included. Zeros leave previous unchanged, so the
  // sequence +, 0, - counts as one change.
  for (int k = 0; k <= samples; ++k) {
    const long double v = vLow + (vHigh - vLow) * k / samples;
    const long double value = reduced(v, q).real();
    if (k > 0 && ((previous < 0 && value > 0) || (previous > 0 && value < 0))) ++changes;
    if (value != 0) previous = value;
  }
  return changes;
}

int HighPrecisionDetG::outgoingSignChanges(long double vLow, long double vHigh, long double q,
                                           int samples) const {
  int changes = 0;
  long double previous = 0;
  for (int k = 0; k <= samples; ++k) {
    const long double v = vLow + (vHigh - vLow) * k / samples;
    // Same count, but each real v goes through the complex overload with the transverse wave
    // Outgoing.
    const long double value = reduced(std::complex<long double>(v, 0), q, TransverseWave::Outgoing).real();
    if (k > 0 && ((previous < 0 && value > 0) || (previous > 0 && value < 0))) ++changes;
    if (value != 0) previous = value;
  }
  return changes;
}

long double RayleighVelocity(const Material& m) {
  // k = c44 / c11 = (vT / vL)^2. The bracket at 0 holds only while k < 1, while cubic(1) = 1 for
  // any k.
  const long double k = m.c44 / m.c11;
  const auto cubic = [k](long double xi) { return ((xi - 8) * xi + (24 - 16 * k)) * xi - 16 * (1 - k); };
  long double lo = 0, hi = 1;  // cubic(0) = -16 (1 - k) < 0, cubic(1) = 1 > 0
  // Bisection stops after 200 halvings, or earlier once the midpoint can no longer differ from an
  // end.
  for (int i = 0; i < 200 && hi - lo > 0; ++i) {
    const long double mid = (lo + hi) / 2;
    if (mid == lo || mid == hi) break;
    (cubic(mid) < 0 ? lo : hi) = mid;
  }
  // vR = vT sqrt(xi), with xi taken as the middle of the final bracket.
  return std::sqrt(m.c44 * 1e9L / m.density * ((lo + hi) / 2));
}

}  // namespace bls::test
