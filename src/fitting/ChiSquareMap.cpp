#include "fitting/ChiSquareMap.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "fit/Fit.h"
#include "fitting/ParallelChunks.h"

namespace bls {

SampleValues CurrentSampleValues(const Workspace& ws) {
  const Form& form = ws.form;
  const Model& m = ws.model;
  SampleValues s;
  s.lambdaNm = form.number(ControlId::Edit4);
  s.thicknessNm = form.number(ControlId::Edit6);
  s.densitySubstrate = form.number(ControlId::Edit1);
  s.densityLayer = form.number(ControlId::Edit5);
  s.c11Substrate = m.c11SubMod;
  s.c12Substrate = m.c12SubMod;
  s.c11Layer = m.c11LayMod;
  s.c12Layer = m.c12LayMod;
  return s;
}

double ChiSquareGrid::delta(std::size_t column, std::size_t row) const {
  if (!minimum) return std::numeric_limits<double>::quiet_NaN();
  return at(column, row) - *minimum;
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// chi2 of one cell, the modes started from the column's cells before it;
// NaN where the physics refuses the sample or misses a root, and the walk
// starts afresh after it.
double CellChiSquare(const SurfaceModeSolver& solver, const SampleValues& values, const MeasuredPeaks& peaks,
                     SolveHistory& history) {
  if (PhysicalRangeViolation(values)) {
    history.clear();
    return kNaN;
  }
  try {
    return ChiSquareAt(solver, values, peaks, &history);
  } catch (const std::invalid_argument&) {
  } catch (const std::runtime_error&) {
  }
  history.clear();
  return kNaN;
}

}  // namespace

ChiSquareGrid ComputeChiSquareGrid(const SurfaceModeSolver& solver, const SampleValues& values,
                                   const MeasuredPeaks& peaks, FitParameter x, FitParameter y,
                                   std::vector<TFloat> xs, std::vector<TFloat> ys, int threads,
                                   const GridProgress& progress) {
  ChiSquareGrid grid;
  grid.xParameter = x;
  grid.yParameter = y;
  grid.xs = std::move(xs);
  grid.ys = std::move(ys);
  const std::size_t rows = grid.ys.size();
  const std::size_t total = grid.xs.size() * rows;
  grid.chi2.assign(total, kNaN);

  // Each column walks up its rows, every cell one step from the one before;
  // the threads take whole columns, so the thread count changes nothing. The
  // calling thread reports after each column it finished; a report that
  // throws (a cancel) stops the others at their next cell.
  std::atomic<std::size_t> cellsDone{0};
  std::atomic<bool> stop{false};
  RunChunks(threads, grid.xs.size(), 1, [&](int worker, std::size_t b, std::size_t e) {
    for (std::size_t column = b; column < e; ++column) {
      SolveHistory history;
      SampleValues cell = values;
      SetParameterValue(cell, x, grid.xs[column]);
      for (std::size_t row = 0; row < rows; ++row) {
        if (stop.load()) return;
        SetParameterValue(cell, y, grid.ys[row]);
        grid.chi2[column * rows + row] = CellChiSquare(solver, cell, peaks, history);
      }
      cellsDone += rows;
      if (worker != 0 || !progress) continue;
      try {
        progress(cellsDone.load(), total);
      } catch (...) {
        stop.store(true);
        throw;
      }
    }
  });
  if (progress) progress(total, total);

  for (std::size_t k = 0; k < total; ++k) {
    if (std::isfinite(grid.chi2[k]) && (!grid.minimum || grid.chi2[k] < *grid.minimum)) {
      grid.minimum = grid.chi2[k];
      grid.minColumn = k / rows;
      grid.minRow = k % rows;
    }
  }
  return grid;
}

const std::vector<ChiSquareBand>& ChiSquareBands() {
  // Red and orange are the 1 and 2 sigma regions, then roughly a factor of
  // three a band: a map of the default constants against the default table
  // spans delta chi2 from 0 to some 1e5.
  static const std::vector<ChiSquareBand> bands = {
      {kOneSigmaLevel2D, clRed},
      {kTwoSigmaLevel2D, clOrange},
      {11.8, clYellow},  // 3 sigma
      {30, clLime},
      {100, clTeal},
      {300, clBlue},
      {1000, clFuchsia},
      {3000, clViolet},
      {std::numeric_limits<double>::infinity(), clRedBrown},
  };
  return bands;
}

std::optional<Rgb> ChiSquareBandColor(double delta) {
  if (std::isnan(delta)) return std::nullopt;
  for (const ChiSquareBand& band : ChiSquareBands()) {
    if (delta < band.upper) return band.color;
  }
  return ChiSquareBands().back().color;
}

std::vector<ContourSegment> ContourSegments(const ChiSquareGrid& grid, double level) {
  std::vector<ContourSegment> segments;
  if (grid.xs.size() < 2 || grid.ys.size() < 2) return segments;
  struct Point {
    TFloat x, y;
  };
  // Where the level crosses the edge from corner a to corner b.
  const auto crossing = [&](Point a, double va, Point b, double vb) {
    const TFloat t = static_cast<TFloat>((level - va) / (vb - va));
    return Point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  };
  for (std::size_t i = 0; i + 1 < grid.xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < grid.ys.size(); ++j) {
      // Corners counter-clockwise from (i, j).
      const Point p[4] = {{grid.xs[i], grid.ys[j]},
                          {grid.xs[i + 1], grid.ys[j]},
                          {grid.xs[i + 1], grid.ys[j + 1]},
                          {grid.xs[i], grid.ys[j + 1]}};
      const double v[4] = {grid.delta(i, j), grid.delta(i + 1, j), grid.delta(i + 1, j + 1),
                           grid.delta(i, j + 1)};
      if (std::isnan(v[0]) || std::isnan(v[1]) || std::isnan(v[2]) || std::isnan(v[3])) continue;
      std::vector<Point> cuts;
      for (int e = 0; e < 4; ++e) {
        const int f = (e + 1) % 4;
        if ((v[e] < level) != (v[f] < level)) cuts.push_back(crossing(p[e], v[e], p[f], v[f]));
      }
      if (cuts.size() == 2) {
        segments.push_back({cuts[0].x, cuts[0].y, cuts[1].x, cuts[1].y});
      } else if (cuts.size() == 4) {
        // A saddle: the centre's value decides which corners the lines part.
        const double centre = (v[0] + v[1] + v[2] + v[3]) / 4;
        const bool firstBelow = v[0] < level;
        if ((centre < level) == firstBelow) {
          segments.push_back({cuts[0].x, cuts[0].y, cuts[1].x, cuts[1].y});
          segments.push_back({cuts[2].x, cuts[2].y, cuts[3].x, cuts[3].y});
        } else {
          segments.push_back({cuts[0].x, cuts[0].y, cuts[3].x, cuts[3].y});
          segments.push_back({cuts[1].x, cuts[1].y, cuts[2].x, cuts[2].y});
        }
      }
    }
  }
  return segments;
}

}  // namespace bls
