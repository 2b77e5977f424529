#include "fitting/CorrelationMap.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "fit/SurfaceModeSolver.h"
#include "fitting/ChiSquareMap.h"
#include "fitting/ColorBands.h"
#include "fitting/Correlator.h"
#include "fitting/MapTables.h"
#include "fitting/ParallelChunks.h"
#include "model/HandyMode.h"
#include "numeric/Faults.h"
#include "numeric/StepLimits.h"
#include "plotting/PlotAreas.h"
#include "plotting/skala_position_0.h"

namespace bls {

namespace {

// Six tick labels per axis: the range minimum first.
struct AxisLabels {
  ControlId edits[6];
};
constexpr AxisLabels kXLabels{{ControlId::Edit224, ControlId::Edit225, ControlId::Edit226, ControlId::Edit227,
                               ControlId::Edit228, ControlId::Edit229}};
// From the bottom of the map to its top.
constexpr AxisLabels kYLabels{{ControlId::Edit223, ControlId::Edit222, ControlId::Edit221, ControlId::Edit220,
                               ControlId::Edit219, ControlId::Edit218}};

// The labels start at the minimum as shown with 3 digits and advance by a
// fifth of the range; step and ticks are single precision.
void WriteAxisLabels(Form& form, const MapConstant& constant, const AxisLabels& labels) {
  const TFloat maxValue = form.number(constant.rangeMax);
  const TFloat minValue = form.number(constant.rangeMin);
  const ControlId first = labels.edits[0];
  form.setText(first, FormatSignificant(static_cast<double>(form.number(first)), DigitsShort));
  const float step = static_cast<float>((maxValue - minValue) * static_cast<TFloat>(0.2));
  for (int k = 1; k <= 5; ++k) {
    const float tick = static_cast<float>(form.number(first) + k * static_cast<TFloat>(step));
    form.setText(labels.edits[k], FormatSignificant(static_cast<double>(tick), DigitsShort));
  }
}

void WriteMapLabels(Form& form, const MapConstant& x, const MapConstant& y) {
  form.setText(kXLabels.edits[0], form.text(x.rangeMin));
  form.setText(kXLabels.edits[5], form.text(x.rangeMax));
  form.setText(kYLabels.edits[0], form.text(y.rangeMin));
  form.setText(kYLabels.edits[5], form.text(y.rangeMax));
  WriteAxisLabels(form, x, kXLabels);
  WriteAxisLabels(form, y, kYLabels);
}

// c44 = (c11 - c12) / 2 for each material one of whose constants is swept.
void DeriveC44(Model& m, const MapConstant& x, const MapConstant& y) {
  if (!x.layer || !y.layer) m.c44SubMod = (m.c11SubMod - m.c12SubMod) * static_cast<TFloat>(0.5);
  if (x.layer || y.layer) m.c44LayMod = (m.c11LayMod - m.c12LayMod) * static_cast<TFloat>(0.5);
}

// The swept constants back where their sliders put them.
void RestoreSweptConstants(Workspace& ws, const MapConstant& x, const MapConstant& y) {
  Model& m = ws.model;
  m.*x.modified = SliderLaw(m.*x.start, m.handyRange, ws.form.position(x.slider));
  m.*y.modified = SliderLaw(m.*y.start, m.handyRange, ws.form.position(y.slider));
  DeriveC44(m, x, y);
}

// The map area on the world rectangle of the chosen pair (GPa on both axes).
PlotScale MapScale(TFloat xMin, TFloat yMin, TFloat xRange, TFloat yRange) {
  const PixelRect& area = MapArea();
  return MakePlotScale(area.left, area.top, area.width, area.height, xMin, yMin, xRange, yRange);
}

[[noreturn]] void RefuseMapStep() {
  throw OperationRefused(
      "Cij correlations: the map step is too small for these range values; widen the range or choose a "
      "coarser "
      "resolution.");
}

// Cells computed between two progress reports, and handed to a thread at a
// time. A cell costs two det_g evaluations per angle in use, about 30 us with
// the default data.
constexpr std::size_t kCellsPerReport = 1024;
constexpr std::size_t kCellsPerChunk = 16;

struct Cell {
  TFloat x = 0;
  TFloat y = 0;
};

// Everything a pair map reads before its first cell; nothing can change it
// while the cells are computed.
struct MapSweep {
  const MapConstant& xc;
  const MapConstant& yc;
  PlotScale scale;
  int cellSize = 0;  // pixels
  TFloat xMin = 0;
  TFloat firstRow = 0;
  TFloat step = 0;         // s, GPa on both axes
  TFloat columnBound = 0;  // columns while x < this
  TFloat rowBound = 0;     // rows while y < this
  CorrelatorInputs inputs;
  std::int64_t plannedCells = 0;
};

// The swept constants of one cell, with the c44 they imply.
void SetCell(Model& m, const MapSweep& sweep, Cell cell) {
  m.*sweep.xc.modified = cell.x;
  m.*sweep.yc.modified = cell.y;
  DeriveC44(m, sweep.xc, sweep.yc);
}

// A cell whose G lies in a band: c x c pixels from its mapped point. Every
// cell reaching here is kept for the exports, painted or not.
void PaintCell(Workspace& ws, const MapSweep& sweep, Cell cell, TFloat g) {
  ws.plots.addCell({cell.x, cell.y, g});
  Canvas& canvas = ws.canvas;
  if (const auto colour = BandColor(g)) {
    canvas.setBrushColor(*colour);
    std::int32_t px = 0;
    std::int32_t py = 0;
    ToPixel(sweep.scale, cell.x, cell.y, px, py);
    canvas.fillRect(px, py, px + sweep.cellSize, py + sweep.cellSize);
  }
}

// The order of a map's cells: columns from xMin by s while x < columnBound,
// and in each column the rows from firstRow by s while y < rowBound. Both the
// sequential and the parallel sweep follow it.
class CellWalk {
 public:
  explicit CellWalk(const MapSweep& sweep) : sweep_(sweep), x_(sweep.xMin) {}

  // The next cell, or false once the walk ended.
  bool next(Cell& cell) {
    while (!ended_) {
      if (!inColumn_) {
        if (!(x_ < sweep_.columnBound)) {
          ended_ = true;
          break;
        }
        y_ = sweep_.firstRow;
        inColumn_ = true;
      }
      if (y_ < sweep_.rowBound) {
        cell = {x_, y_};
        const TFloat nextY = y_ + sweep_.step;
        if (nextY > y_) {
          y_ = nextY;
        } else {
          ended_ = refused_ = true;
        }
        return true;
      }
      inColumn_ = false;
      const TFloat nextX = x_ + sweep_.step;
      if (nextX > x_) {
        x_ = nextX;
      } else {
        ended_ = refused_ = true;
      }
    }
    return false;
  }

  // A step the sums could not advance ended the walk: the map is refused
  // after the last cell it gave. Known as soon as that cell is given when it
  // is a row's step, after the column when it is a column's.
  bool refused() const { return refused_; }

 private:
  const MapSweep& sweep_;
  TFloat x_;
  TFloat y_ = 0;
  bool inColumn_ = false;
  bool ended_ = false;
  bool refused_ = false;
};

// The cells one after the other on the calling thread: each cell's constants
// set in the model, its correlator evaluated and shown, the cell painted.
void SweepInOrder(Workspace& ws, const MapSweep& sweep, const ProgressScope& progress) {
  std::int64_t done = 0;
  progress.report(done, sweep.plannedCells);
  CellWalk walk(sweep);
  Cell cell;
  while (walk.next(cell)) {
    SetCell(ws.model, sweep, cell);
    evaluateGCorrelator(ws, sweep.inputs);
    PaintCell(ws, sweep, cell, ws.model.gCorrelator);
    if (walk.refused()) RefuseMapStep();
    if (++done % static_cast<std::int64_t>(kCellsPerReport) == 0) progress.report(done, sweep.plannedCells);
  }
  if (walk.refused()) RefuseMapStep();
  // The same reports as SweepInParallel, which reports after every batch.
  if (done % static_cast<std::int64_t>(kCellsPerReport) != 0) progress.report(done, sweep.plannedCells);
}

// A worker's own model and boundary matrix.
struct Lane {
  Model model;
  TMacierzeZespol matrix;
};

// Cells after a faulted one may be left undone: they are never painted.
struct CellValue {
  TFloat g = 0;
  std::exception_ptr fault;
};

// The cells of SweepInOrder with the correlators computed on `threads`
// threads, a batch at a time, each worker on a model of its own; the calling
// thread then paints the batch in order. A cell's G depends only on its
// constants (ComputeGCorrelator touches nothing but the model and matrix it
// is given), so the pixels are those of SweepInOrder. Whenever the sweep ends
// (done, refused, cancelled, or a fault at some cell or its painting) the
// model and MaskEdit41 are brought to where SweepInOrder leaves them by
// evaluating the last cell it would have reached on the workspace itself; a
// cell that faulted in a worker faults there again, raising the same fault.
void SweepInParallel(Workspace& ws, const MapSweep& sweep, const ProgressScope& progress, int threads) {
  std::vector<Lane> lanes(static_cast<std::size_t>(threads), Lane{ws.model, {}});
  for (Lane& lane : lanes) ResizeMatrix(lane.matrix, 6, 6);

  std::optional<Cell> reached;  // the last cell whose correlator the order has reached
  bool settled = false;
  const auto settle = [&] {
    settled = true;
    if (!reached) return;
    SetCell(ws.model, sweep, *reached);
    evaluateGCorrelator(ws, sweep.inputs);
  };

  CellWalk walk(sweep);
  std::vector<Cell> batch;
  std::vector<CellValue> values;
  std::int64_t done = 0;
  try {
    progress.report(done, sweep.plannedCells);
    for (;;) {
      batch.clear();
      Cell cell;
      while (batch.size() < kCellsPerReport && walk.next(cell)) batch.push_back(cell);
      if (batch.empty()) break;

      values.assign(batch.size(), CellValue{});
      // Cells past a fault are never painted: skip them.
      std::atomic<std::size_t> firstFault{batch.size()};
      RunChunks(threads, batch.size(), kCellsPerChunk, [&](int worker, std::size_t begin, std::size_t end) {
        Lane& lane = lanes[static_cast<std::size_t>(worker)];
        for (std::size_t i = begin; i < end && i < firstFault.load(std::memory_order_relaxed); ++i) {
          SetCell(lane.model, sweep, batch[i]);
          try {
            ComputeGCorrelator(lane.model, lane.matrix, sweep.inputs);
            values[i].g = lane.model.gCorrelator;
          } catch (...) {
            values[i].fault = std::current_exception();
            std::size_t known = firstFault.load(std::memory_order_relaxed);
            while (i < known && !firstFault.compare_exchange_weak(known, i, std::memory_order_relaxed)) {
            }
            return;
          }
        }
      });

      for (std::size_t i = 0; i < batch.size(); ++i) {
        if (values[i].fault) {
          // The same fault again, raised where the order meets it.
          settle();
          SetCell(ws.model, sweep, batch[i]);
          evaluateGCorrelator(ws, sweep.inputs);
          std::rethrow_exception(values[i].fault);
        }
        reached = batch[i];
        PaintCell(ws, sweep, batch[i], values[i].g);
      }
      // While the map runs, MaskEdit41 follows the cells, as in SweepInOrder.
      ShowGCorrelator(ws.form, values.back().g);
      done += static_cast<std::int64_t>(batch.size());
      progress.report(done, sweep.plannedCells);
    }
    if (walk.refused()) RefuseMapStep();
  } catch (...) {
    if (!settled) settle();
    throw;
  }
  settle();
}

// Where a pair map's cells lie: the scale of the map area, the cell size,
// the first column and row, the step and the bounds of the walk. Refuses a
// map without a resolution or with more cells than can be counted.
struct MapGeometry {
  PlotScale scale;
  int cellSize = 0;  // pixels
  TFloat xMin = 0;
  TFloat yMin = 0;
  TFloat xRange = 0;
  TFloat yRange = 0;
  TFloat firstRow = 0;
  TFloat step = 0;
  TFloat columnBound = 0;
  TFloat rowBound = 0;
  std::int64_t plannedCells = 0;
};

MapGeometry ReadMapGeometry(const Form& form, const MapConstant& xc, const MapConstant& yc,
                            const MapPair& pair) {
  const int resolution = form.itemIndex(ControlId::RadioGroup5);
  const int steps = MapStepsOf(resolution);
  if (steps == 0) throw OperationRefused("Cij correlations: choose a resolution.");
  const int cell = pair.cellSizeByResolution[resolution];

  const TFloat xMin = form.number(xc.rangeMin);
  const TFloat xMax = form.number(xc.rangeMax);
  const TFloat yMin = form.number(yc.rangeMin);
  const TFloat yMax = form.number(yc.rangeMax);
  const TFloat xRange = xMax - xMin;
  const TFloat yRange = yMax - yMin;
  // Both axes advance by the x step: both are in GPa.
  const TFloat s = xRange / steps;
  const PlotScale scale = MapScale(xMin, yMin, xRange, yRange);

  const TFloat columnBound = xMax - pair.columnBoundSteps * s;
  const TFloat rowBound = pair.rowBoundPlusStep ? yMax + s : yMax;
  const TFloat firstRow = yMin + pair.firstRowSteps * s;

  // More cells than the progress reports can count (an infinite range among
  // them) are refused before the first cell; a long map runs, with progress
  // and Cancel. A step that the sums cannot advance is refused where the walk
  // meets it.
  const TFloat columns = PlannedSteps(xMin, columnBound, s);
  const TFloat rows = PlannedSteps(firstRow, rowBound, s);
  const TFloat cells = columns == 0 ? 0 : columns * rows;
  if (!Countable(cells)) {
    throw OperationRefused(
        "Cij correlations: this map has more cells than can be counted; the y range is too wide for the x "
        "step.");
  }
  return {scale,
          cell,
          xMin,
          yMin,
          xRange,
          yRange,
          firstRow,
          s,
          columnBound,
          rowBound,
          static_cast<std::int64_t>(cells)};
}

// What the plots' record keeps of a map's place and cells.
MapFrame FrameOf(const Form& form, const MapGeometry& g, bool deltaChiSquare) {
  return {form.itemIndex(ControlId::RadioGroup1),
          form.itemIndex(ControlId::RadioGroup2),
          g.xMin,
          g.yMin,
          g.xRange,
          g.yRange,
          g.step,
          g.cellSize,
          deltaChiSquare};
}

// Steps 1 to 5 of a pair map: the cells, painted one by one while the swept
// constants hold each cell's values.
void PaintCells(Workspace& ws, const MapConstant& xc, const MapConstant& yc, const MapPair& pair) {
  const MapGeometry g = ReadMapGeometry(ws.form, xc, yc, pair);
  const MapSweep sweep{xc,
                       yc,
                       g.scale,
                       g.cellSize,
                       g.xMin,
                       g.firstRow,
                       g.step,
                       g.columnBound,
                       g.rowBound,
                       ReadCorrelatorInputs(ws.form),
                       g.plannedCells};
  ws.plots.startMap(FrameOf(ws.form, g, false));
  const ProgressScope progress(ws.run, "Cij correlations");
  const int threads = EffectiveThreads(ws.run);
  if (threads == 1) {
    SweepInOrder(ws, sweep, progress);
  } else {
    SweepInParallel(ws, sweep, progress, threads);
  }
}

// The cells, then the swept constants restored and the correlator shown for
// them. The restore runs whatever happens in the cells, so that a fault never
// leaves the model at a cell's constants; the first fault is the one reported.
void DrawPairMap(Workspace& ws, const MapConstant& xc, const MapConstant& yc, const MapPair& pair) {
  try {
    PaintCells(ws, xc, yc, pair);
  } catch (...) {
    RestoreSweptConstants(ws, xc, yc);
    try {
      evaluateGCorrelator(ws);
    } catch (...) {
      // Most likely the same fault again (a zero factor, say).
    }
    throw;
  }
  RestoreSweptConstants(ws, xc, yc);
  evaluateGCorrelator(ws);
}

// Grid lines at whole GPa from trunc(low) while high >= k, `spacing` apart. A
// spacing of 0 (a range below 10 GPa) leaves the first line alone.
template <typename DrawLine>
void DrawGridLines(TFloat low, TFloat high, TFloat spacing, DrawLine drawLine) {
  TFloat k = std::trunc(low);
  while (high >= k) {
    drawLine(k);
    const TFloat next = std::trunc(k + 2 * spacing);
    if (!(next > k)) break;
    k = next;
  }
}

// A delta chi2 map costs some 0.3 ms a cell; beyond this many cells it
// would run for hours, and the grid's memory grows with it.
constexpr std::int64_t kMostChiSquareCells = 1000000;

// The values a walk of the map visits on one axis: from `first` by `step`
// while below `bound`. The cells of a delta chi2 map are computed all at
// once, so a step the sum cannot advance is refused before any is painted.
std::vector<TFloat> AxisSteps(TFloat first, TFloat bound, TFloat step) {
  std::vector<TFloat> values;
  for (TFloat v = first; v < bound;) {
    values.push_back(v);
    const TFloat next = v + step;
    if (!(next > v)) RefuseMapStep();
    v = next;
  }
  return values;
}

// The centre of a cell painted from the pixel of (x, y): cells grow right
// and down from their points.
void ToCellCentre(const PlotScale& scale, int cellSize, TFloat x, TFloat y, std::int32_t& px,
                  std::int32_t& py) {
  ToPixelClamped(scale, x, y, px, py);
  px += cellSize / 2;
  py += cellSize / 2;
}

void DrawContour(Workspace& ws, const MapGeometry& g, const ChiSquareGrid& grid, double level, Rgb color) {
  Canvas& canvas = ws.canvas;
  canvas.setPenColor(color);
  std::int32_t px = 0;
  std::int32_t py = 0;
  for (const ContourSegment& segment : ContourSegments(grid, level)) {
    ws.plots.contours.push_back({segment.x0, segment.y0, segment.x1, segment.y1, color});
    ToCellCentre(g.scale, g.cellSize, segment.x0, segment.y0, px, py);
    canvas.moveTo(px, py);
    ToCellCentre(g.scale, g.cellSize, segment.x1, segment.y1, px, py);
    canvas.lineTo(px, py);
  }
}

// The cells of the pair's grid coloured by chi2 above the grid's own
// minimum, every value but the pair's as the plots have it; then the 1 and 2
// sigma contours. The model is not touched.
ChiSquareGrid PaintChiSquareCells(Workspace& ws, const MapConstant& xc, const MapConstant& yc,
                                  const MapPair& pair, const MeasuredPeaks& peaks) {
  if (peaks.empty()) {
    throw OperationRefused("Cij correlations: the measured table holds no peak to compute chi2 from.");
  }
  const MapGeometry g = ReadMapGeometry(ws.form, xc, yc, pair);
  if (g.plannedCells > kMostChiSquareCells) {
    throw OperationRefused(
        "Cij correlations: a delta chi2 map of this many cells would run for hours; choose a coarser "
        "resolution or a narrower y range.");
  }
  std::vector<TFloat> xs = AxisSteps(g.xMin, g.columnBound, g.step);
  std::vector<TFloat> ys = AxisSteps(g.firstRow, g.rowBound, g.step);
  if (xs.empty() || ys.empty()) return {};

  const ProgressScope progress(ws.run, "Cij correlations (delta chi2)");
  const auto total = static_cast<std::int64_t>(xs.size() * ys.size());
  progress.report(0, total);
  const ChiSquareGrid grid = ComputeChiSquareGrid(
      BranchModeSolver(), CurrentSampleValues(ws), peaks, xc.parameter, yc.parameter, std::move(xs),
      std::move(ys), EffectiveThreads(ws.run),
      [&](std::size_t done, std::size_t) { progress.report(static_cast<std::int64_t>(done), total); });

  Canvas& canvas = ws.canvas;
  ws.plots.startMap(FrameOf(ws.form, g, true));
  std::int32_t px = 0;
  std::int32_t py = 0;
  for (std::size_t i = 0; i < grid.xs.size(); ++i) {
    for (std::size_t j = 0; j < grid.ys.size(); ++j) {
      // NaN where the physics refused the cell: "nan" in the command line's CSV.
      const MapCellValue cell{grid.xs[i], grid.ys[j], static_cast<TFloat>(grid.delta(i, j))};
      ws.plots.addCell(cell);
      if (const auto colour = ChiSquareBandColor(grid.delta(i, j))) {
        canvas.setBrushColor(*colour);
        ToPixel(g.scale, grid.xs[i], grid.ys[j], px, py);
        canvas.fillRect(px, py, px + g.cellSize, py + g.cellSize);
      }
    }
  }
  drawMapGrid(ws);
  DrawContour(ws, g, grid, kTwoSigmaLevel2D, clBlack);
  DrawContour(ws, g, grid, kOneSigmaLevel2D, clWhite);
  return grid;
}

// Every map ends with this frame, (536, 80)-(760, 304) as the window is laid
// out; in the window only its right-hand column shows, along the left edge
// of the map.
void DrawClosingFrame(Canvas& canvas) {
  const PixelRect& map = MapArea();
  canvas.setBrushColor(clBlack);
  canvas.frameRect(map.left - 221, map.top, map.left + 3, map.top + map.height);
}

}  // namespace

void drawMapGrid(Workspace& ws) {
  const MapConstant* xc = MapConstantOf(ws.form.itemIndex(ControlId::RadioGroup1));
  const MapConstant* yc = MapConstantOf(ws.form.itemIndex(ControlId::RadioGroup2));
  if (xc == nullptr || yc == nullptr) return;

  const TFloat xMin = ws.form.number(xc->rangeMin);
  const TFloat xMax = ws.form.number(xc->rangeMax);
  const TFloat xRange = xMax - xMin;
  const TFloat gx = std::trunc(static_cast<TFloat>(0.1) * xRange);
  const TFloat yMin = ws.form.number(yc->rangeMin);
  const TFloat yMax = ws.form.number(yc->rangeMax);
  const TFloat yRange = yMax - yMin;
  const TFloat gy = std::trunc(static_cast<TFloat>(0.1) * yRange);

  const PlotScale scale = MapScale(xMin, yMin, xRange, yRange);
  Canvas& canvas = ws.canvas;
  canvas.setPenColor(clBlack);

  // The first line lies at trunc(min), which may be any distance from a
  // tiny range: the line's own coordinate is then far off the map, and so is
  // the whole line.
  std::int32_t px = 0;
  std::int32_t py = 0;
  DrawGridLines(xMin, xMax, gx, [&](TFloat k) {
    ToPixelClamped(scale, k, yMin, px, py);
    canvas.moveTo(px, py);
    ToPixelClamped(scale, k, yMax, px, py);
    canvas.lineTo(px, py);
  });
  DrawGridLines(yMin, yMax, gy, [&](TFloat k) {
    ToPixelClamped(scale, xMin, k, px, py);
    canvas.moveTo(px, py);
    ToPixelClamped(scale, xMax, k, px, py);
    canvas.lineTo(px, py);
  });
}

namespace {

// The pair the two correlation groups choose, with the map's labels written;
// nothing when they choose no pair (the map then paints nothing).
struct ChosenPair {
  const MapConstant& x;
  const MapConstant& y;
  const MapPair& pair;
};
std::optional<ChosenPair> LabelChosenPair(Form& form) {
  const int xItem = form.itemIndex(ControlId::RadioGroup1);
  const int yItem = form.itemIndex(ControlId::RadioGroup2);
  const MapPair* pair = MapPairOf(xItem, yItem);
  if (pair == nullptr) return std::nullopt;
  const MapConstant& xc = *MapConstantOf(xItem);
  const MapConstant& yc = *MapConstantOf(yItem);
  WriteMapLabels(form, xc, yc);
  return ChosenPair{xc, yc, *pair};
}

}  // namespace

void drawCorrelationMap(Workspace& ws) {
  ws.mapCaption.clear();
  if (const std::optional<ChosenPair> chosen = LabelChosenPair(ws.form)) {
    DrawPairMap(ws, chosen->x, chosen->y, chosen->pair);
    drawMapGrid(ws);
  }
  DrawClosingFrame(ws.canvas);
}

ChiSquareGrid drawChiSquareMap(Workspace& ws, const MeasuredPeaks& peaks) {
  ws.mapCaption = kChiSquareMapCaption;
  ws.mapCaptionClears = ws.canvas.clears();
  ChiSquareGrid grid;
  if (const std::optional<ChosenPair> chosen = LabelChosenPair(ws.form)) {
    grid = PaintChiSquareCells(ws, chosen->x, chosen->y, chosen->pair, peaks);
  }
  DrawClosingFrame(ws.canvas);
  return grid;
}

}  // namespace bls
