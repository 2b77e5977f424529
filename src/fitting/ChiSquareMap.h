// chi2 of the measured peaks over a grid of two elastic constants, the rest
// of the sample held where it is (not refitted): the map behind "Cij
// correlations" when it paints delta chi2, its colour bands and its
// confidence contours.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "fit/FitParameters.h"
#include "fit/SurfaceModeSolver.h"
#include "form/Colors.h"
#include "model/Workspace.h"
#include "physics/Measurement.h"

namespace bls {

// The sample as the window's plots compute with it: the modified constants of
// the model (the slider-moved values), the laser line, thickness and
// densities from their edits.
SampleValues CurrentSampleValues(const Workspace& ws);

struct ChiSquareGrid {
  FitParameter xParameter{};
  FitParameter yParameter{};
  std::vector<TFloat> xs;  // column values (GPa, nm or kg/m3)
  std::vector<TFloat> ys;  // row values
  // chi2 (sigmas absolute) at (xs[i], ys[j]) in chi2[i * ys.size() + j]; NaN
  // where the sample is outside the physical range or a mode that must exist
  // was not found.
  std::vector<double> chi2;
  // The smallest finite chi2 and its cell; nothing when no cell is finite.
  std::optional<double> minimum;
  std::size_t minColumn = 0;
  std::size_t minRow = 0;

  double at(std::size_t column, std::size_t row) const { return chi2[column * ys.size() + row]; }
  // chi2 relative to the grid's minimum (NaN where chi2 is).
  double delta(std::size_t column, std::size_t row) const;
};

// After each column the calling thread computed, and at the end, on the
// calling thread: cells done of the total. May throw to stop the computation
// (a cancel).
using GridProgress = std::function<void(std::size_t done, std::size_t total)>;

// chi2 at every (x, y) of the grid with every other value of `values`, the
// columns spread over `threads` threads. Each column walks up its rows and
// starts every cell's modes from the cells below it (SolveHistory): the same
// chi2 as a fresh solve of each cell, to the root tolerance, and not
// dependent on the thread count.
ChiSquareGrid ComputeChiSquareGrid(const SurfaceModeSolver& solver, const SampleValues& values,
                                   const MeasuredPeaks& peaks, FitParameter x, FitParameter y,
                                   std::vector<TFloat> xs, std::vector<TFloat> ys, int threads,
                                   const GridProgress& progress = {});

// The joint confidence regions of two parameters: delta chi2 below 2.30 holds
// 68.3 %, below 6.18 95.4 % (chi2 with two degrees of freedom).
inline constexpr double kOneSigmaLevel2D = 2.30;
inline constexpr double kTwoSigmaLevel2D = 6.18;

// The bands of the delta chi2 map: each band holds delta chi2 below its upper
// bound and at or above the previous one; the first two are the 1 and 2 sigma
// regions. The last band has no upper bound.
struct ChiSquareBand {
  double upper;  // +infinity for the last
  Rgb color;
};
const std::vector<ChiSquareBand>& ChiSquareBands();
// The colour of a cell's delta chi2; nothing for NaN (left unpainted).
std::optional<Rgb> ChiSquareBandColor(double delta);

// A piece of a contour line between two points of the grid's plane (x, y in
// the parameters' units).
struct ContourSegment {
  TFloat x0, y0, x1, y1;
};
// The line delta chi2 = level through the grid by marching squares, linear
// along each cell edge; squares with a NaN corner have none.
std::vector<ContourSegment> ContourSegments(const ChiSquareGrid& grid, double level);

}  // namespace bls
