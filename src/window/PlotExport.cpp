/*
 * Exports the window's three plots in two ways. PNG export renders a fixed rectangle of the client
 * area into a pixmap, encodes it in memory and writes it atomically. SVG export lets PlotSvg build
 * a Figure, a QSvgGenerator painted through a QPainter, then dispatches to DrawDispersion,
 * DrawDetG or DrawMap. Each of these maps world values through a FigureScale onto
 * FigureFrame(plot) and leaves out anything outside the frame. Each then adds legend rows right of
 * the frame and draws the axes last, taking the tick texts from the form's controls. BranchCurves
 * splits traced mode paths into FigureCurves for the dispersion figure.
 */
#include "window/PlotExport.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "dispersion/ModeBranchLines.h"
#include "fitting/ChiSquareMap.h"
#include "fitting/ColorBands.h"
#include "fitting/MapTables.h"
#include "io/AtomicWrite.h"
#include "physics/ModeLabel.h"
#include "plotting/PlotAreas.h"
#include "window/Look.h"
#include "window/MapScale.h"
#include "window/TForm1.h"

namespace bls {

namespace {

using enum ControlId;

// Tick labels of each plot, from the axis minimum to its maximum.
constexpr std::array kDispersionQdTicks{Edit186, Edit194, Edit195, Edit196, Edit197, Edit187};
constexpr std::array kDispersionVelocityTicks{Edit199, Edit204, Edit203, Edit201, Edit200, Edit198};
// This axis has nine tick texts and the others six; axes spaces any count evenly.
constexpr std::array kDetGVelocityTicks{Edit202, Edit212, Edit213, Edit214, Edit215,
                                        Edit216, Edit217, Edit230, Edit208};
constexpr std::array kDetGValueTicks{Edit211, Edit210, Edit209, Edit207, Edit206, Edit205};
constexpr std::array kMapXTicks{Edit224, Edit225, Edit226, Edit227, Edit228, Edit229};
constexpr std::array kMapYTicks{Edit223, Edit222, Edit221, Edit220, Edit219, Edit218};

// Reads each control's current text in array order, so the first text labels the axis minimum.
template <std::size_t N>
std::vector<QString> TickTexts(const Form& form, const std::array<ControlId, N>& ids) {
  std::vector<QString> texts;
  for (const ControlId id : ids) texts.push_back(QString::fromStdString(form.text(id)));
  return texts;
}

// World to figure: x to the right, y up.
struct FigureScale {
  QRectF frame;
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  // A linear map with y flipped, because figure y grows downward. Example: for frame
  // (80,20,420,400) with x 0..10 and y 0..100, the point (5,25) maps to (80+0.5·420, 420−0.25·400)
  // = (290,320).
  QPointF map(double x, double y) const {
    return {frame.left() + (x - x0) / (x1 - x0) * frame.width(),
            frame.bottom() - (y - y0) / (y1 - y0) * frame.height()};
  }
  // Strictly inside, as the window's plots test their points.
  bool inside(double x, double y) const { return x0 < x && x < x1 && y0 < y && y < y1; }
  // Guards the divisions in map: equal bounds would divide by zero, and non-finite bounds would
  // give non-finite coordinates. When it fails, the draw functions skip the data but still draw
  // the legend and axes.
  bool usable() const {
    return std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) && x1 != x0 &&
           y1 != y0;
  }
};

class Figure {
 public:
  // Size and viewBox are both set to the figure's dimensions, so user units equal the coordinates
  // drawn. The buffer must already be open and must outlive the Figure.
  explicit Figure(QBuffer& buffer, const QString& title) {
    generator_.setOutputDevice(&buffer);
    generator_.setSize(QSize(kFigureWidth, kFigureHeight));
    generator_.setViewBox(QRect(0, 0, kFigureWidth, kFigureHeight));
    generator_.setTitle(title);
    painter_.begin(&generator_);
    painter_.fillRect(QRect(0, 0, kFigureWidth, kFigureHeight), Qt::white);
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(12);
    painter_.setFont(font);
  }
  // Ending the painter completes the SVG document in the buffer; PlotSvg closes the Figure's scope
  // before it returns the bytes.
  ~Figure() { painter_.end(); }
  Figure(const Figure&) = delete;
  Figure& operator=(const Figure&) = delete;

  QPainter& painter() { return painter_; }

  // Flat caps make strokes stop exactly at their endpoints. Clearing the brush means later
  // rectangles are drawn as outlines until a brush is set again.
  void pen(QColor color, double width = 1) {
    QPen p(color, width);
    p.setCapStyle(Qt::FlatCap);
    painter_.setPen(p);
    painter_.setBrush(Qt::NoBrush);
  }

  // Frame, ticks at even fractions of each axis (where the window puts its
  // labels) with the window's tick texts, and the axis titles.
  void axes(const QRectF& frame, const std::vector<QString>& xTicks, const std::vector<QString>& yTicks,
            const QString& xTitle, const QString& yTitle) {
    pen(Qt::black);
    painter_.drawRect(frame);
    const QFontMetricsF metrics(painter_.font());
    for (std::size_t k = 0; k < xTicks.size(); ++k) {
      // Tick k sits at fraction k/(n−1) of the axis. With six texts on a 420-wide frame, the ticks
      // fall every 84 units.
      const double x =
          frame.left() + frame.width() * static_cast<double>(k) / static_cast<double>(xTicks.size() - 1);
      painter_.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + 5));
      const double w = metrics.horizontalAdvance(xTicks[k]);
      // Each label is centred under its tick by half its advance width, with its top 7 units below
      // the frame.
      painter_.drawText(QPointF(x - w / 2, frame.bottom() + 7 + metrics.ascent()), xTicks[k]);
    }
    for (std::size_t k = 0; k < yTicks.size(); ++k) {
      const double y =
          frame.bottom() - frame.height() * static_cast<double>(k) / static_cast<double>(yTicks.size() - 1);
      painter_.drawLine(QPointF(frame.left() - 5, y), QPointF(frame.left(), y));
      const double w = metrics.horizontalAdvance(yTicks[k]);
      // Labels are right-aligned 8 units left of the frame; shifting the baseline by half the
      // ascent centres the text on the tick.
      painter_.drawText(QPointF(frame.left() - 8 - w, y + metrics.ascent() / 2 - 1), yTicks[k]);
    }
    const double w = metrics.horizontalAdvance(xTitle);
    painter_.drawText(QPointF(frame.center().x() - w / 2, frame.bottom() + 24 + metrics.ascent()), xTitle);
    painter_.save();
    // The y title is turned −90° at x = 16. Translating to half its width below the frame's centre
    // makes it read bottom to top, centred on the frame. save/restore undo the transform for later
    // drawing.
    painter_.translate(16, frame.center().y() + metrics.horizontalAdvance(yTitle) / 2);
    painter_.rotate(-90);
    painter_.drawText(QPointF(0, 0), yTitle);
    painter_.restore();
  }

  // The key, right of the frame: one row per entry.
  void legendRow(const QRectF& frame, int row, QColor color, bool line, const QString& text) {
    // Rows are 18 units apart. A line entry is an 18-unit stroke; a marker entry is a 6-unit
    // square centred in that same span. The text starts 24 units right of the row's start.
    const double x = frame.right() + 16;
    const double y = frame.top() + 8 + 18 * row;
    if (line) {
      pen(color, 2);
      painter_.drawLine(QPointF(x, y), QPointF(x + 18, y));
    } else {
      painter_.setPen(Qt::NoPen);
      painter_.setBrush(color);
      painter_.drawRect(QRectF(x + 6, y - 3, 6, 6));
    }
    pen(Qt::black);
    painter_.drawText(QPointF(x + 24, y + 4), text);
  }

 private:
  QSvgGenerator generator_;
  QPainter painter_;
};

// Polylines of the points strictly inside the frame's world rectangle: a
// point outside ends one.
void DrawClippedPolylines(QPainter& painter, const FigureScale& scale,
                          const std::vector<std::pair<double, double>>& points) {
  // Only runs of consecutive inside points are drawn. A segment crossing the frame is dropped, not
  // cut at the edge, and a lone inside point draws nothing. Example: inside, inside, outside,
  // inside gives one two-point polyline, and the last point is dropped.
  QPolygonF line;
  const auto flush = [&] {
    if (line.size() >= 2) painter.drawPolyline(line);
    line.clear();
  };
  for (const auto& [x, y] : points) {
    if (scale.inside(x, y)) {
      line << scale.map(x, y);
    } else {
      flush();
    }
  }
  flush();
}

void DrawDispersion(Figure& figure, const Workspace& ws, const std::vector<FigureCurve>& curves) {
  const Model& m = ws.model;
  const PlotRecord& r = ws.plots;
  const QRectF frame = FigureFrame(ExportedPlot::Dispersion);
  // The x bounds here and the x of every dot and measured point below are all divided by 100 in
  // the same way, so they share one scale.
  const FigureScale scale{frame, static_cast<double>(m.dispXMin / 100), static_cast<double>(m.dispXMax / 100),
                          static_cast<double>(m.dispVMin), static_cast<double>(m.dispVMax)};
  QPainter& p = figure.painter();
  int row = 0;
  if (scale.usable()) {
    // An SVG file keeps no clipping: whatever lies outside the frame is left
    // out here.
    p.save();
    // Each bulk line is drawn at its velocity across the whole x range, from x0 to x1.
    for (const VelocityLine& line : r.bulkLines) {
      figure.pen(ToQColor(line.color), 1.5);
      const double v = static_cast<double>(line.velocity);
      p.drawLine(scale.map(scale.x0, v), scale.map(scale.x1, v));
    }
    for (const FigureCurve& curve : curves) {
      figure.pen(ToQColor(curve.color), 1.5);
      // The dashed pen is copied from the pen just set, so only the style changes while colour and
      // width stay.
      if (curve.dashed) {
        QPen dashes = p.pen();
        dashes.setStyle(Qt::DashLine);
        p.setPen(dashes);
      }
      DrawClippedPolylines(p, scale, curve.points);
      // The label at the last point inside the frame (a branch traced up to
      // the plot's right edge ends on it).
      const auto last = std::find_if(curve.points.rbegin(), curve.points.rend(),
                                     [&](const auto& xy) { return scale.inside(xy.first, xy.second); });
      // A label is drawn only for a curve that has one and has at least one point inside the
      // frame; it is offset 3 units right and up.
      if (!curve.label.empty() && last != curve.points.rend()) {
        figure.pen(ToQColor(curve.color));
        p.drawText(scale.map(last->first, last->second) + QPointF(3, -3),
                   QString::fromStdString(curve.label));
      }
    }
    // Dispersion dots are filled red discs of radius 1.5, drawn only when strictly inside the
    // frame.
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(clRed));
    for (const DispersionDot& d : r.dots) {
      const double x = static_cast<double>(d.x / 100);
      const double v = static_cast<double>(d.velocity);
      if (scale.inside(x, v)) p.drawEllipse(scale.map(x, v), 1.5, 1.5);
    }
    for (const PlottedPoint& point : r.measured) {
      const double x = static_cast<double>(point.x / 100);
      const double v = static_cast<double>(point.velocity);
      const double dv = static_cast<double>(point.error);
      // An error bar from v−dv to v+dv is drawn only for a positive error; the point itself is
      // then a filled 6-unit black square centred on it.
      if (dv > 0) {
        figure.pen(Qt::black);
        p.drawLine(scale.map(x, v - dv), scale.map(x, v + dv));
      }
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      p.drawRect(QRectF(scale.map(x, v) - QPointF(3, 3), QSizeF(6, 6)));
    }
    p.restore();
  }
  // Rows appear only for data that is present, and the row counter moves only then, so rows stack
  // without gaps. Both the branch and leaky rows use the first curve's colour.
  if (!r.measured.empty()) figure.legendRow(frame, row++, Qt::black, false, QStringLiteral("measured"));
  if (!r.dots.empty())
    figure.legendRow(frame, row++, ToQColor(clRed), false, QStringLiteral("dispersion curves"));
  if (!curves.empty())
    figure.legendRow(frame, row++, ToQColor(curves.front().color), true, QStringLiteral("mode branches"));
  if (std::any_of(curves.begin(), curves.end(), [](const FigureCurve& c) { return c.dashed; })) {
    figure.legendRow(frame, row, ToQColor(curves.front().color), true, QStringLiteral("leaky (dashed)"));
    ++row;
  }
  // The two bulk-line kinds are told apart only by colour: lime means substrate, blue means layer.
  bool substrate = false, layer = false;
  for (const VelocityLine& line : r.bulkLines) {
    substrate = substrate || line.color == clLime;
    layer = layer || line.color == clBlue;
  }
  if (substrate) figure.legendRow(frame, row++, ToQColor(clLime), true, QStringLiteral("substrate bulk"));
  if (layer) figure.legendRow(frame, row++, ToQColor(clBlue), true, QStringLiteral("layer bulk"));
  // The axes are drawn last so the frame and tick marks lie over the data.
  figure.axes(frame, TickTexts(ws.form, kDispersionQdTicks), TickTexts(ws.form, kDispersionVelocityTicks),
              QStringLiteral("q·d"), QStringLiteral("v (m/s)"));
}

// Item 0 gives the natural log of the modulus, item 2 the real part, and any other item the
// modulus. DetGAxisTitle must name the same quantity for each item.
double AxisValueOf(int axisItem, const DetGSample& s) {
  switch (axisItem) {
    case 0:
      return std::log(s.modulus);
    case 2:
      return s.re;
    default:
      return s.modulus;
  }
}

QString DetGAxisTitle(int axisItem) {
  switch (axisItem) {
    case 0:
      return QStringLiteral("ln |det_g|");
    case 2:
      return QStringLiteral("Re det_g");
    default:
      return QStringLiteral("|det_g|");
  }
}

void DrawDetG(Figure& figure, const Workspace& ws) {
  const Model& m = ws.model;
  const PlotRecord& r = ws.plots;
  const QRectF frame = FigureFrame(ExportedPlot::DetG);
  const FigureScale scale{frame, static_cast<double>(m.detPlotVMin), static_cast<double>(m.detPlotVMax),
                          static_cast<double>(m.detPlotYMin), static_cast<double>(m.detPlotYMax)};
  QPainter& p = figure.painter();
  if (scale.usable()) {
    p.save();
    for (const VelocityLine& mark : r.detGMarks) {
      const double v = static_cast<double>(mark.velocity);
      // Marks outside the velocity range are skipped; each remaining mark runs the full height of
      // the frame.
      if (!(scale.x0 < v && v < scale.x1)) continue;
      figure.pen(ToQColor(mark.color), 1);
      p.drawLine(scale.map(v, scale.y0), scale.map(v, scale.y1));
    }
    std::vector<std::pair<double, double>> curve;
    curve.reserve(r.detG.size());
    for (const DetGSample& s : r.detG) curve.emplace_back(s.velocity, AxisValueOf(r.detGAxisItem, s));
    figure.pen(Qt::black, 1);
    DrawClippedPolylines(p, scale, curve);
    // The red zero line is drawn only off the log axis, with samples present, and with zero
    // strictly inside the y range.
    if (r.detGAxisItem != 0 && !r.detG.empty() && scale.y0 < 0 && 0 < scale.y1) {
      figure.pen(ToQColor(clRed), 1);
      p.drawLine(scale.map(scale.x0, 0), scale.map(scale.x1, 0));
    }
    p.restore();
  }
  int row = 0;
  if (!r.detG.empty()) figure.legendRow(frame, row++, Qt::black, true, QStringLiteral("det_g"));
  // After the det_g row, a row is added for each mark colour present, always in the order
  // measured, substrate, layer.
  for (const auto& [color, text] :
       {std::pair{clRed, "measured"}, std::pair{clLime, "substrate bulk"}, std::pair{clBlue, "layer bulk"}}) {
    bool shown = false;
    for (const VelocityLine& mark : r.detGMarks) shown = shown || mark.color == color;
    if (shown) figure.legendRow(frame, row++, ToQColor(color), true, QString::fromLatin1(text));
  }
  figure.axes(frame, TickTexts(ws.form, kDetGVelocityTicks), TickTexts(ws.form, kDetGValueTicks),
              QStringLiteral("v (m/s)"), DetGAxisTitle(r.detGAxisItem));
}

// Indexed by the map's axis item; ConstantTitle returns an empty string for an index out of range,
// which leaves that axis untitled.
const char* const kConstantNames[kMapConstantCount] = {"c11_S", "c12_S", "c11_L", "c12_L"};

QString ConstantTitle(int item) {
  if (item < 0 || item >= kMapConstantCount) return {};
  return QString::fromLatin1(kConstantNames[item]) + QStringLiteral(" (GPa)");
}

// The bands of BandColor, lowest g first.
struct Band {
  Rgb color;
  const char* text;
};
// The labels are fixed text and the order sets the key's rows, from top to bottom.
constexpr Band kBands[] = {{clRed, "g < 3"},       {clOrange, "3 – 6"},    {clYellow, "6 – 12"},
                           {clLime, "12 – 24"},    {clTeal, "24 – 36"},    {clBlue, "36 – 48"},
                           {clFuchsia, "48 – 96"}, {clViolet, "96 – 192"}, {clRedBrown, "g > 192"}};

void DrawMap(Figure& figure, const Workspace& ws) {
  const PlotRecord& r = ws.plots;
  const MapFrame& f = r.map;
  const QRectF frame = FigureFrame(ExportedPlot::Map);
  // The world rectangle runs from each axis minimum to minimum plus range.
  const FigureScale scale{frame, static_cast<double>(f.xMin), static_cast<double>(f.xMin + f.xRange),
                          static_cast<double>(f.yMin), static_cast<double>(f.yMin + f.yRange)};
  QPainter& p = figure.painter();
  const PixelRect& area = MapArea();
  if (scale.usable() && !r.cells.empty()) {
    // A cell covers cellPixels of the map area from its point, right and down.
    const double w = frame.width() * f.cellPixels / area.width;
    const double h = frame.height() * f.cellPixels / area.height;
    p.save();
    p.setPen(Qt::NoPen);
    for (const MapCellValue& c : r.cells) {
      // The colour table depends on the map's kind. Cells with no colour are skipped and stay
      // white.
      const std::optional<Rgb> color =
          f.deltaChiSquare ? ChiSquareBandColor(static_cast<double>(c.value)) : BandColor(c.value);
      if (!color) continue;
      p.setBrush(ToQColor(*color));
      // A hair wider, so that neighbouring cells leave no seam when drawn;
      // cut at the frame, as the window's masks cut them.
      const QRectF cell =
          QRectF(scale.map(static_cast<double>(c.x), static_cast<double>(c.y)), QSizeF(w + 0.05, h + 0.05)) &
          frame;
      // scale.map gives the cell's top-left corner. Intersecting with the frame trims the cell at
      // its edges, and a cell wholly outside comes out empty and is not drawn.
      if (!cell.isEmpty()) p.drawRect(cell);
    }
    p.restore();
    // The 1 and 2 sigma contours of a delta chi2 map, through the cells'
    // centres as the window draws them; a piece leaving the frame is left out.
    const QPointF centre(w / 2, h / 2);
    for (const MapContourSegment& segment : r.contours) {
      // Shifting by half a cell puts the segment's ends on cell centres. A segment with either end
      // outside the frame is dropped whole.
      const QPointF a = scale.map(static_cast<double>(segment.x0), static_cast<double>(segment.y0)) + centre;
      const QPointF b = scale.map(static_cast<double>(segment.x1), static_cast<double>(segment.y1)) + centre;
      if (!frame.contains(a) || !frame.contains(b)) continue;
      figure.pen(ToQColor(segment.color), 1.5);
      p.drawLine(a, b);
    }
  }
  // The colour scale right of the map: the g correlator's bands, or those of
  // delta chi2 to the map's own minimum.
  std::vector<std::pair<Rgb, QString>> bands;
  if (f.deltaChiSquare) {
    QString lower;
    // Each band's text uses the previous band's bound. Example: bounds 2.3, 6.18 and infinity give
    // "< 2.30", "2.30 – 6.18" and "≥ 6.18".
    for (const ChiSquareBand& band : ChiSquareBands()) {
      const QString upper = ChiSquareBoundText(band.upper);
      bands.emplace_back(band.color, std::isinf(band.upper) ? QStringLiteral("≥ ") + lower
                                     : lower.isEmpty()      ? QStringLiteral("< ") + upper
                                                            : lower + QStringLiteral(" – ") + upper);
      lower = upper;
    }
  } else {
    for (const Band& band : kBands) bands.emplace_back(band.color, QString::fromUtf8(band.text));
  }
  // The key starts 24 units right of the frame, with its title at the top. Swatches are 18×16,
  // outlined with a 0.5-unit black pen, placed every 22 units starting 16 below the frame's top.
  const double x = frame.right() + 24;
  figure.pen(Qt::black);
  p.drawText(QPointF(x, frame.top() + 4),
             f.deltaChiSquare ? QStringLiteral("Δχ² to the map's minimum") : QStringLiteral("g correlator"));
  for (std::size_t k = 0; k < bands.size(); ++k) {
    const double y = frame.top() + 16 + 22 * static_cast<double>(k);
    p.setPen(QPen(Qt::black, 0.5));
    p.setBrush(ToQColor(bands[k].first));
    p.drawRect(QRectF(x, y, 18, 16));
    figure.pen(Qt::black);
    p.drawText(QPointF(x + 24, y + 12), bands[k].second);
  }
  figure.axes(frame, TickTexts(ws.form, kMapXTicks), TickTexts(ws.form, kMapYTicks), ConstantTitle(f.xItem),
              ConstantTitle(f.yItem));
}

// Becomes the SVG document's title.
QString FigureTitle(ExportedPlot plot) {
  switch (plot) {
    case ExportedPlot::Dispersion:
      return QStringLiteral("Dispersion");
    case ExportedPlot::DetG:
      return QStringLiteral("det_g scan");
    case ExportedPlot::Map:
      return QStringLiteral("Correlation map");
  }
  return {};
}

}  // namespace

QRect PlotRegion(ExportedPlot plot) {
  switch (plot) {
    case ExportedPlot::Dispersion:
      // Velocity ticks from column 1, q*d ticks below to row 684, the bulk
      // legends to row 701.
      return QRect(0, 398, 298, 304);
    case ExportedPlot::DetG:
      // Value ticks from column 380, velocity ticks and the legends below,
      // up to the axis sliders on the right.
      return QRect(380, 398, 487, 306);
    case ExportedPlot::Map:
      // The y labels left of the map, the x labels under it.
      return QRect(728, 77, 256, 250);
  }
  return {};
}

// The pixmap has scale times the region's pixels but a device pixel ratio of scale, so rendering
// uses client coordinates at higher resolution. The silver fill shows wherever no widget paints.
// render draws the source region at the pixmap's origin.
QImage PlotImage(const TForm1& window, ExportedPlot plot, int scale) {
  const QRect region = PlotRegion(plot);
  QPixmap pixmap(region.size() * scale);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(ToQColor(clSilver));
  window.clientArea()->render(&pixmap, QPoint(), QRegion(region));
  return pixmap.toImage();
}

namespace {

// Encodes the PNG into memory, so the file can be written in a single atomic call.
QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

void ExportPlotPng(const TForm1& window, ExportedPlot plot, int scale, const std::filesystem::path& target) {
  const QByteArray bytes = PngBytes(PlotImage(window, plot, scale));
  WriteFileAtomically(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QRectF FigureFrame(ExportedPlot plot) {
  // The map gets a square frame. The others span x 80–500 of the 660-unit figure, leaving the
  // right side for the key.
  if (plot == ExportedPlot::Map) return QRectF(90, 40, 380, 380);
  // The key goes right of the frame.
  return QRectF(80, 20, 420, 400);
}

std::vector<FigureCurve> BranchCurves(const Workspace& ws) {
  std::vector<FigureCurve> curves;
  const std::optional<ModeBranchCache::Paths>& traced = ws.branches.paths;
  // Returns no curves when the branch checkbox is unchecked, when no trace exists, or when the
  // trace reported a fault.
  if (!ws.form.checked(ControlId::CheckBox27) || !traced || !traced->fault.empty()) return curves;
  for (const ModePath& path : traced->result.modes) {
    const std::size_t first = curves.size();
    // The kind of the stretch being drawn; Improper: none (a gap follows).
    BranchKind kind = BranchKind::Improper;
    for (const PathPoint& point : path.points) {
      // An improper point resets the kind, so the next proper point starts a new curve and leaves
      // a gap.
      if (point.kind == BranchKind::Improper) {
        kind = BranchKind::Improper;
        continue;
      }
      // A new curve starts on each change of kind. Example: true, true, leaky, improper, true
      // gives three curves of two, one and one points.
      if (kind != point.kind) {
        FigureCurve curve;
        curve.color = ModeBranchColor(path.mode);
        curve.dashed = point.kind == BranchKind::Leaky;
        curves.push_back(std::move(curve));
        kind = point.kind;
      }
      curves.back().points.emplace_back(static_cast<double>(point.qd),
                                        static_cast<double>(point.velocity.real()));
    }
    // Comparing with first, the count before this mode, puts the mode's name only on the last
    // curve that this mode produced.
    if (curves.size() > first) curves.back().label = ModeName(path.mode);
  }
  return curves;
}

QByteArray PlotSvg(const Workspace& ws, ExportedPlot plot, const std::vector<FigureCurve>& curves) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    Figure figure(buffer, FigureTitle(plot));
    switch (plot) {
      case ExportedPlot::Dispersion:
        DrawDispersion(figure, ws, curves);
        break;
      case ExportedPlot::DetG:
        DrawDetG(figure, ws);
        break;
      case ExportedPlot::Map:
        DrawMap(figure, ws);
        break;
    }
  }
  return bytes;
}

void ExportPlotSvg(const Workspace& ws, ExportedPlot plot, const std::filesystem::path& target,
                   const std::vector<FigureCurve>& curves) {
  const QByteArray bytes = PlotSvg(ws, plot, curves);
  WriteFileAtomically(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace bls
