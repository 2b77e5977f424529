// The tuned det_g against the plain transcription in reference_det_g.h, bit for
// bit, over a dense grid: velocities in and between every branch (each bulk
// velocity hit exactly), angles from 0 to 90 degrees and beyond, thicknesses,
// densities and constants from the defaults to the absurd (c11 = c12, negative,
// zero, NaN, infinite), tiny and huge q.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "model/Conventions.h"
#include "model/DetG.h"
#include "model/ReferenceDetG.h"

namespace bls::test {
namespace {

using reference::DetGCase;
using reference::SameBits;

constexpr TFloat kNaN = std::numeric_limits<TFloat>::quiet_NaN();
constexpr TFloat kInf = std::numeric_limits<TFloat>::infinity();

// Density and constants of one layer/substrate pair.
struct Materials {
  const char* name;
  TFloat rhoSub, rhoLay;
  TFloat c11S, c12S, c44S, c11L, c12L, c44L;
};

const Materials kMaterials[] = {
    {"defaults", 3970, 10778, 496, 168, 164, 440, 221, 109.5L},
    // Round numbers: every bulk velocity is an integer and x = 1 is exact there.
    {"exact bulk", 1000, 1000, 16, 8, 4, 9, 7, 1},
    {"layer = substrate", 3970, 3970, 496, 168, 164, 496, 168, 164},
    {"fast layer on slow substrate", 2330, 3500, 166, 64, 51, 1000, 100, 450},
    {"layer c11 = c12", 3970, 10778, 496, 168, 164, 300, 300, 0},
    {"substrate c11 = c12", 3970, 10778, 200, 200, 0, 440, 221, 109.5L},
    {"c12 > c11", 3970, 10778, 168, 496, -164, 221, 440, -109.5L},
    {"negative c11", 3970, 10778, -496, 168, -332, -440, 221, -330.5L},
    {"zero c11", 3970, 10778, 0, 168, -84, 0, 221, -110.5L},
    {"zero substrate density", 0, 10778, 496, 168, 164, 440, 221, 109.5L},
    {"negative densities", -3970, -10778, 496, 168, 164, 440, 221, 109.5L},
    {"huge constants", 3970, 10778, 4.96e30L, 1.68e30L, 1.64e30L, 4.4e30L, 2.21e30L, 1.095e30L},
    {"tiny constants", 3970, 10778, 4.96e-30L, 1.68e-30L, 1.64e-30L, 4.4e-30L, 2.21e-30L, 1.095e-30L},
    {"NaN constant", 3970, 10778, 496, 168, 164, kNaN, 221, 109.5L},
    {"infinite density", kInf, 10778, 496, 168, 164, 440, 221, 109.5L},
};

// Velocities that put x exactly at 1, if the neighbourhood of the bulk
// velocity has one.
std::vector<TFloat> ExactBulkVelocities(TFloat rho, TFloat c) {
  std::vector<TFloat> out;
  TFloat v = std::sqrt(c * reference::kK / rho);
  if (!std::isfinite(v) || v <= 0) return out;
  for (int i = 0; i < 4; ++i) v = std::nextafter(v, TFloat{0});
  for (int i = 0; i < 9; ++i, v = std::nextafter(v, kInf)) {
    if (((v * v) * rho) / (c * reference::kK) == 1) out.push_back(v);
  }
  return out;
}

std::vector<TFloat> Velocities(const Materials& m) {
  std::vector<TFloat> bulk;
  for (auto [rho, c] :
       {std::pair{m.rhoSub, m.c44S}, {m.rhoSub, m.c11S}, {m.rhoLay, m.c44L}, {m.rhoLay, m.c11L}}) {
    const TFloat vb = std::sqrt(c * reference::kK / rho);
    if (std::isfinite(vb) && vb > 0) bulk.push_back(vb);
  }
  std::sort(bulk.begin(), bulk.end());
  std::vector<TFloat> v = {0, 1e-3L, 1, -3000, 1e300L, 1e2000L, kNaN, kInf, -kInf};
  for (TFloat vb : bulk) {
    for (TFloat f : {0.5L, 1 - 1e-6L, 1 + 1e-6L, 1.5L}) v.push_back(vb * f);
    v.push_back(std::nextafter(vb, TFloat{0}));
    v.push_back(vb);
    v.push_back(std::nextafter(vb, kInf));
  }
  for (std::size_t i = 0; i + 1 < bulk.size(); ++i) v.push_back((bulk[i] + bulk[i + 1]) / 2);
  const TFloat top = bulk.empty() ? 8000 : bulk.back() * 1.3L;
  for (int i = 1; i <= 24; ++i) v.push_back(top * i / 24);
  return v;
}

// q for an angle of incidence at 532 nm, as the callers form it.
TFloat WaveVector(TFloat degrees) {
  return std::sin(degrees * static_cast<TFloat>(kDegreesToRadians)) * static_cast<TFloat>(12.566368) /
         (532 * static_cast<TFloat>(1e-9));
}

std::vector<TFloat> WaveVectors() {
  std::vector<TFloat> q = {0, 1e-30L, 1e30L, 1e300L, 1e3000L, kNaN, kInf, -kInf};
  for (int degrees : {-30, 1, 5, 10, 20, 30, 40, 45, 50, 60, 70, 80, 85, 89, 90})
    q.push_back(WaveVector(degrees));
  return q;
}

const TFloat kThicknesses[] = {59e-9L, 0, 1e-9L, 500e-9L, 1e-3L, -59e-9L, 1e10L, kNaN};

std::string Describe(const DetGCase& c, const char* materials) {
  char text[400];
  std::snprintf(text, sizeof text, "%s: v = %.21Lg, q = %.21Lg, d = %.21Lg", materials, c.v, c.q,
                c.thicknessM);
  return text;
}

// What the grid reached, so that a change of the grid cannot quietly skip a
// branch.
struct Coverage {
  int exactBulk = 0;    // some x == 1 exactly
  int mixed = 0;        // layer waves in different branches
  int propagating = 0;  // every wave above its bulk velocity
  int evanescent = 0;   // every wave at or below it
  int finite = 0;       // det_g finite and nonzero
  int zero = 0;         // det_g exactly 0 (a pivot below the threshold)
  int nan = 0;          // det_g NaN
  void Count(const DetGCase& c, TZespol det) {
    const TFloat v2 = c.v * c.v;
    const TFloat x[] = {
        (v2 * c.rhoLay) / (c.c44L * reference::kK), (v2 * c.rhoLay) / (c.c11L * reference::kK),
        (v2 * c.rhoSub) / (c.c44S * reference::kK), (v2 * c.rhoSub) / (c.c11S * reference::kK)};
    int above = 0;
    for (TFloat xi : x) {
      exactBulk += xi == 1 ? 1 : 0;
      above += 1 - xi < 0 ? 1 : 0;
    }
    mixed += (1 - x[0] < 0) != (1 - x[1] < 0) ? 1 : 0;
    propagating += above == 4 ? 1 : 0;
    evanescent += above == 0 ? 1 : 0;
    if (std::isnan(det.re) || std::isnan(det.im)) {
      ++nan;
    } else if (det.re == 0 && det.im == 0) {
      ++zero;
    } else if (std::isfinite(det.re) && std::isfinite(det.im)) {
      ++finite;
    }
  }
};

class DetGReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResizeMatrix(matrix, 6, 6); }

  void Load(const Materials& mat) {
    model.c11SubMod = mat.c11S;
    model.c12SubMod = mat.c12S;
    model.c44SubMod = mat.c44S;
    model.c11LayMod = mat.c11L;
    model.c12LayMod = mat.c12L;
    model.c44LayMod = mat.c44L;
  }

  // Evaluates one case both ways; false (with a message) on any differing bit
  // of det_g, of the model's copy, of the built matrix or of what the
  // elimination leaves in it.
  bool Agrees(const DetGCase& c, const char* materials) {
    const DetGInputs in{c.rhoSub, c.rhoLay, c.thicknessM};
    reference::Matrix expected = reference::BoundaryMatrix(c);

    model.phaseVelocity = c.v;
    model.waveNumber = c.q;
    BuildBoundaryMatrix(model, matrix, in);
    if (!SameBits(model.rhoSub, c.rhoSub) || !SameBits(model.rhoLay, c.rhoLay) ||
        !SameBits(model.thicknessM, c.thicknessM) || !SameBits(model.stressScale, reference::kK)) {
      ADD_FAILURE() << Describe(c, materials) << ": inputs not kept in the model";
      return false;
    }
    for (int r = 1; r <= 6; ++r) {
      for (int k = 1; k <= 6; ++k) {
        if (!SameBits(matrix[r][k], expected[r][k])) {
          ADD_FAILURE() << Describe(c, materials) << ": entry (" << r << ", " << k << ")";
          return false;
        }
      }
    }

    const TZespol want = reference::Determinant(expected, kDetGThreshold);
    const TZespol got = EvaluateDetG(model, matrix, in, c.v, c.q);
    if (!SameBits(got, want) || !SameBits(model.detG, want)) {
      ADD_FAILURE() << Describe(c, materials) << ": det_g " << static_cast<double>(got.re) << " + i "
                    << static_cast<double>(got.im) << ", reference " << static_cast<double>(want.re)
                    << " + i " << static_cast<double>(want.im);
      return false;
    }
    for (int r = 1; r <= 6; ++r) {
      for (int k = 1; k <= 6; ++k) {
        if (!SameBits(matrix[r][k], expected[r][k])) {
          ADD_FAILURE() << Describe(c, materials) << ": eliminated entry (" << r << ", " << k << ")";
          return false;
        }
      }
    }
    coverage.Count(c, want);
    return true;
  }

  Model model;
  TMacierzeZespol matrix;
  Coverage coverage;
};

TEST_F(DetGReferenceTest, EveryBranchAngleThicknessAndMaterialGivesTheReferenceBits) {
  const std::vector<TFloat> qs = WaveVectors();
  int failures = 0;
  int cases = 0;
  for (const Materials& mat : kMaterials) {
    Load(mat);
    const bool defaults = std::string(mat.name) == "defaults";
    std::vector<TFloat> vs = Velocities(mat);
    for (auto [rho, c] : {std::pair{mat.rhoSub, mat.c44S},
                          {mat.rhoSub, mat.c11S},
                          {mat.rhoLay, mat.c44L},
                          {mat.rhoLay, mat.c11L}}) {
      for (TFloat v : ExactBulkVelocities(rho, c)) vs.push_back(v);
    }
    for (TFloat d : kThicknesses) {
      // The full thickness list for the defaults, three thicknesses otherwise.
      if (!defaults && d != 59e-9L && d != 1e-3L && d != 0) continue;
      for (TFloat q : qs) {
        for (TFloat v : vs) {
          const DetGCase c{v,        q,        mat.rhoSub, mat.rhoLay, d,       mat.c11S,
                           mat.c12S, mat.c44S, mat.c11L,   mat.c12L,   mat.c44L};
          ++cases;
          if (!Agrees(c, mat.name) && ++failures >= 10) FAIL() << "stopping after 10 differing cases";
        }
      }
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases << " cases";
  EXPECT_GT(coverage.exactBulk, 100);
  EXPECT_GT(coverage.mixed, 1000);
  EXPECT_GT(coverage.propagating, 1000);
  EXPECT_GT(coverage.evanescent, 1000);
  EXPECT_GT(coverage.finite, 10000);
  EXPECT_GT(coverage.zero, 100);
  EXPECT_GT(coverage.nan, 100);
}

// A fine sweep at the window's defaults, where the scan, the curves and the
// correlator spend their time: every velocity step of 1 m/s across all four
// bulk velocities at three angles.
TEST_F(DetGReferenceTest, ScanAtTheDefaultsGivesTheReferenceBits) {
  Load(kMaterials[0]);
  int failures = 0;
  for (int degrees : {20, 60, 85}) {
    const TFloat q = WaveVector(degrees);
    for (int v = 1; v <= 9000; v += 1) {
      const DetGCase c{static_cast<TFloat>(v), q, 3970, 10778, 59e-9L, 496, 168, 164, 440, 221, 109.5L};
      if (!Agrees(c, "default sweep") && ++failures >= 10) FAIL() << "stopping after 10 differing cases";
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace bls::test
