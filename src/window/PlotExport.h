// Figures of the three plots: PNG as the window shows them (the canvas with
// the tick labels, legends and swatches that are widgets over it) and SVG, a
// vector figure drawn again from what the plots show (PlotRecord), with
// axes, tick texts and axis titles, for papers. Every file is written whole
// or not at all.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "form/Colors.h"
#include "model/Workspace.h"

namespace bls {

class TForm1;

enum class ExportedPlot { Dispersion, DetG, Map };

// The client rectangle a PNG shows: the plot area, its tick labels and the
// legends with their swatches.
QRect PlotRegion(ExportedPlot plot);

// That rectangle of the client area, `scale` device pixels per client pixel
// (1 or 2): the canvas and every widget over it.
QImage PlotImage(const TForm1& window, ExportedPlot plot, int scale);
void ExportPlotPng(const TForm1& window, ExportedPlot plot, int scale, const std::filesystem::path& target);

// A labelled line over the dispersion plot, points (q*d, m/s) in order: what
// a mode branch adds to the figure.
struct FigureCurve {
  std::string label;  // written at the curve's right end; empty for none
  Rgb color = clBlack;
  std::vector<std::pair<double, double>> points;
  bool dashed = false;  // a leaky part
};

// The mode branches the dispersion plot shows (none while "Mode branches" is
// unchecked): a curve per true or leaky stretch of each mode, q d across and
// Re v up, in the window's colours, leaky stretches dashed, the mode's name
// at the end of its last stretch. Improper stretches are not drawn.
std::vector<FigureCurve> BranchCurves(const Workspace& ws);

// The figure is kFigureWidth x kFigureHeight user units (pixels at 96 dpi);
// its plot frame is FigureFrame(plot), world values mapped linearly onto it.
inline constexpr int kFigureWidth = 660;
inline constexpr int kFigureHeight = 480;
QRectF FigureFrame(ExportedPlot plot);

// The SVG document. `curves` are drawn on the dispersion figure only.
QByteArray PlotSvg(const Workspace& ws, ExportedPlot plot, const std::vector<FigureCurve>& curves = {});
void ExportPlotSvg(const Workspace& ws, ExportedPlot plot, const std::filesystem::path& target,
                   const std::vector<FigureCurve>& curves = {});

}  // namespace bls
