// What the three plots show, kept beside the raster: the exports write it as
// data and draw it again as a vector figure. Each drawing operation adds what
// it draws; a refresh of the window, which erases the raster, empties it.
#pragma once

#include <cstddef>
#include <vector>

#include "form/Colors.h"
#include "numeric/TypyPod.h"

namespace bls {

// One sample of the det_g scan, narrowed to double as every export writes it.
struct DetGSample {
  double velocity = 0;  // m/s
  double modulus = 0;   // |det_g|, taken in extended precision
  double re = 0;
  double im = 0;
};

// A measured point of the dispersion plot as drawn: x is q*d in hundredths.
struct PlottedPoint {
  TFloat x = 0;
  TFloat velocity = 0;  // m/s
  TFloat error = 0;     // half the error bar, m/s
};

// A dot of the dispersion curves: x is q*d in hundredths.
struct DispersionDot {
  TFloat x = 0;
  TFloat velocity = 0;  // m/s
};

// One cell of a correlation map as it is painted: the swept constants (GPa)
// and the cell's value, the g correlator. The window paints the cell from
// that point right and down, cellPixels square.
struct MapCellValue {
  TFloat x = 0;
  TFloat y = 0;
  TFloat value = 0;
};

// A line at one velocity across a plot: vertical on the det_g plot (the
// measured-velocity marks, the bulk-velocity markers), horizontal on the
// dispersion plot (the bulk-velocity lines).
struct VelocityLine {
  TFloat velocity = 0;  // m/s
  Rgb color = clBlack;
};

struct MapFrame {
  int xItem = -1, yItem = -1;                         // items of "Correlation x" / "Correlation y"
  TFloat xMin = 0, yMin = 0, xRange = 0, yRange = 0;  // GPa
  TFloat step = 0;                                    // GPa, on both axes
  int cellPixels = 0;                                 // side of a painted cell
  bool deltaChiSquare = false;                        // cells hold delta chi2, not the g correlator
};

// A line of a delta chi2 map's contour, between two points of the map's plane
// (GPa), drawn through the centres of the cells at those points.
struct MapContourSegment {
  TFloat x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Rgb color = clBlack;
};

struct PlotRecord {
  // A scan with a tiny step can take a billion samples; past this many (16 MB
  // of samples) the rest is drawn but not kept, and the record says so.
  static constexpr std::size_t kMostKept = std::size_t{1} << 19;

  // The latest det_g scan, in scan order, and its vertical-axis item.
  std::vector<DetGSample> detG;
  bool detGTruncated = false;
  int detGAxisItem = 0;
  // The vertical lines drawn across the det_g plot since the last refresh,
  // each once.
  std::vector<VelocityLine> detGMarks;
  // The measured points of the latest drawing of the dispersion plot.
  std::vector<PlottedPoint> measured;
  // Every dot drawn since the last refresh, in drawing order; a dot that
  // repeats the one before it (the run draws one per velocity step at the
  // latest minimum) is kept once.
  std::vector<DispersionDot> dots;
  bool dotsTruncated = false;
  // The bulk-velocity lines of the dispersion plot, while shown.
  std::vector<VelocityLine> bulkLines;
  // The latest map: every cell whose correlator was computed, in painting
  // order, those left unpainted (g on a band boundary or NaN) included; past
  // mostCells the rest is painted but not kept. The command line, which
  // prints every cell, keeps them all.
  std::vector<MapCellValue> cells;
  bool cellsTruncated = false;
  std::size_t mostCells = kMostKept;
  MapFrame map;
  // The 1 and 2 sigma contours of a delta chi2 map.
  std::vector<MapContourSegment> contours;

  void addDetGSample(const DetGSample& sample) {
    if (detG.size() < kMostKept) {
      detG.push_back(sample);
    } else {
      detGTruncated = true;
    }
  }
  void addDetGMark(const VelocityLine& mark) {
    for (const VelocityLine& m : detGMarks) {
      if (m.velocity == mark.velocity && m.color == mark.color) return;
    }
    detGMarks.push_back(mark);
  }
  void addDot(const DispersionDot& dot) {
    if (!dots.empty() && dots.back().x == dot.x && dots.back().velocity == dot.velocity) return;
    if (dots.size() < kMostKept) {
      dots.push_back(dot);
    } else {
      dotsTruncated = true;
    }
  }
  void addCell(const MapCellValue& cell) {
    if (cells.size() < mostCells) {
      cells.push_back(cell);
    } else {
      cellsTruncated = true;
    }
  }
  void startDetG(int axisItem) {
    detG.clear();
    detGTruncated = false;
    detGAxisItem = axisItem;
  }
  void startMap(const MapFrame& frame) {
    cells.clear();
    cellsTruncated = false;
    contours.clear();
    map = frame;
  }
  // Forgets what the plots showed; how many cells to keep stays.
  void clear() {
    const std::size_t most = mostCells;
    *this = PlotRecord{};
    mostCells = most;
  }
};

}  // namespace bls
