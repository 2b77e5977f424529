/*
 * Draws a fit's normalised residuals as a scatter plot against angle of incidence. show() copies
 * the usable residuals of a converged fit into points_ and schedules a repaint. paintEvent derives
 * both axis ranges from those points, then draws the ±1 band, the zero line, the ticks and the
 * titles. After that it draws one hollow marker per point and a legend of the modes present.
 * Marker shape and colour both come from the mode, clamped to 0..4.
 */
#include "window/ResidualPlot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <set>

#include "physics/ModeLabel.h"

namespace bls {

namespace {

// Round tick spacing for a span: 1, 2 or 5 times a power of ten, about five ticks.
double TickStep(double span) {
  // Example: span 23 gives raw 4.6 and power 1, and the first multiple reaching 4.6 is 5, so the
  // step is 5.
  const double raw = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

// Mode 0 (R) a circle, S1 a square, S2 a diamond, S3 a triangle, S4 a cross.
void DrawMarker(QPainter& p, QPointF c, ModeIndex mode) {
  const double r = 4.5;
  // Negative modes draw the circle and modes above 4 the cross, matching the clamped colour index.
  switch (std::clamp(mode, 0, 4)) {
    case 0:
      p.drawEllipse(c, r, r);
      break;
    case 1:
      p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
      break;
    case 2:
      p.drawPolygon(QPolygonF(
          {c + QPointF(0, -r - 1), c + QPointF(r + 1, 0), c + QPointF(0, r + 1), c + QPointF(-r - 1, 0)}));
      break;
    case 3:
      p.drawPolygon(QPolygonF({c + QPointF(0, -r - 1), c + QPointF(r + 1, r), c + QPointF(-r - 1, r)}));
      break;
    default:
      p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
      p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
  }
}

// Indexed by mode clamped to 0..4, in the same order as DrawMarker's shapes.
const QColor kModeColours[] = {QColor(200, 0, 0), QColor(0, 0, 200), QColor(0, 130, 0), QColor(150, 0, 150),
                               QColor(90, 90, 90)};

}  // namespace

ResidualPlot::ResidualPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("residualPlot"));
  setMinimumSize(380, 240);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

// A null or unconverged result leaves the plot empty; residuals without a normalised value, or
// with a non-finite one, are dropped.
void ResidualPlot::show(const FitResult* result) {
  points_.clear();
  if (result != nullptr && result->converged) {
    for (const PeakResidual& r : result->residuals) {
      if (r.normalized && std::isfinite(*r.normalized))
        points_.push_back({r.peak.angleDeg, *r.normalized, r.peak.mode});
    }
  }
  update();
}

void ResidualPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm(font());
  // The margins leave room for y labels on the left, the legend on the right and x labels and
  // title below.
  const QRectF plot(QPointF(48, 24), QPointF(width() - 70, height() - 40));

  // With no points the axes default to 0..90 degrees and ±2.
  double xLo = 0, xHi = 90, extent = 2;
  if (!points_.empty()) {
    // Starting inverted lets the first point set both ends.
    xLo = 90, xHi = 0;
    for (const Point& q : points_) {
      xLo = std::min(xLo, q.angleDeg);
      xHi = std::max(xHi, q.angleDeg);
      // Extent never drops below 2, so the ±1 band always shows; the 15% headroom keeps outer
      // markers inside the frame, e.g. a residual of -3 gives extent 3.45.
      extent = std::max(extent, std::fabs(q.normalized) * 1.15);
    }
    // Example: angles 20..60 give pad 3.2 and range 16.8..63.2; a single angle still gets pad 2,
    // so xHi - xLo is never zero.
    const double pad = std::max(2.0, (xHi - xLo) * 0.08);
    xLo -= pad;
    xHi += pad;
  }
  const auto X = [&](double a) { return plot.left() + (a - xLo) / (xHi - xLo) * plot.width(); };
  // The y range is symmetric about zero: +extent maps to the top edge, -extent to the bottom.
  const auto Y = [&](double v) { return plot.bottom() - (v + extent) / (2 * extent) * plot.height(); };

  // The +-1 band and the zero line beneath the points.
  p.fillRect(QRectF(QPointF(plot.left(), Y(1)), QPointF(plot.right(), Y(-1))), QColor(205, 222, 255));
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(QPointF(plot.left(), Y(0)), QPointF(plot.right(), Y(0)));
  p.setPen(QPen(Qt::darkGray, 1));
  p.drawRect(plot);

  // Ticks and labels.
  p.setPen(Qt::black);
  const double xs = TickStep(xHi - xLo);
  // Ticks start at the first multiple of the step not below xLo; the 1e-9 slack keeps the last
  // tick despite accumulated rounding.
  for (double t = std::ceil(xLo / xs) * xs; t <= xHi + 1e-9; t += xs) {
    p.drawLine(QPointF(X(t), plot.bottom()), QPointF(X(t), plot.bottom() + 4));
    const QString label = QString::number(t, 'g', 4);
    p.drawText(QPointF(X(t) - fm.horizontalAdvance(label) / 2.0, plot.bottom() + 6 + fm.ascent()), label);
  }
  const double ys = TickStep(2 * extent);
  for (double t = std::ceil(-extent / ys) * ys; t <= extent + 1e-9; t += ys) {
    p.drawLine(QPointF(plot.left() - 4, Y(t)), QPointF(plot.left(), Y(t)));
    const QString label = QString::number(t, 'g', 4);
    p.drawText(QPointF(plot.left() - 6 - fm.horizontalAdvance(label), Y(t) + fm.ascent() / 2.0 - 1), label);
  }
  const QString xTitle = QStringLiteral("angle of incidence (deg)");
  p.drawText(QPointF(plot.center().x() - fm.horizontalAdvance(xTitle) / 2.0, height() - 6), xTitle);
  p.drawText(QPointF(plot.left(), 16), QStringLiteral("(model - measured) / σ"));

  // The points, then the legend of the modes shown.
  std::set<ModeIndex> modes;
  for (const Point& q : points_) {
    const QColor colour = kModeColours[std::clamp(q.mode, 0, 4)];
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    DrawMarker(p, QPointF(X(q.angleDeg), Y(q.normalized)), q.mode);
    modes.insert(q.mode);
  }
  double legendY = plot.top() + 10;
  // The set lists each mode once, in ascending order.
  for (ModeIndex m : modes) {
    p.setPen(QPen(kModeColours[std::clamp(m, 0, 4)], 1.5));
    DrawMarker(p, QPointF(plot.right() + 14, legendY), m);
    p.setPen(Qt::black);
    p.drawText(QPointF(plot.right() + 24, legendY + fm.ascent() / 2.0 - 1),
               QString::fromStdString(ModeName(m)));
    legendY += 18;
  }
  // The swatch for the ±1 band goes one row below the last mode entry.
  p.fillRect(QRectF(plot.right() + 8, legendY - 4, 12, 8), QColor(205, 222, 255));
  p.setPen(Qt::black);
  p.drawText(QPointF(plot.right() + 24, legendY + fm.ascent() / 2.0 - 1), QStringLiteral("±1"));
}

}  // namespace bls
