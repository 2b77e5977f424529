/*
 * Paints a colour key over the top of a Δχ² map. A caption strip fills the top kCaptionHeight
 * pixels. Below it, the widget's width is split into one box per entry of ChiSquareBands(), each
 * filled with its band's colour and labelled with its upper bound. setCaption stores the text and
 * schedules a repaint.
 */
#include "window/MapScale.h"

#include <QPainter>
#include <cmath>

#include "fitting/ChiSquareMap.h"
#include "window/Look.h"

namespace bls {

namespace {

constexpr int kCaptionHeight = 12;

}  // namespace

// Bounds under 10 keep two decimals (2.3 → "2.30"); larger ones use QString::number's default form
// (24 → "24").
QString ChiSquareBoundText(double upper) {
  return upper < 10 ? QString::number(upper, 'f', 2) : QString::number(upper);
}

MapScale::MapScale(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapScale"));
  setToolTip(
      QStringLiteral("Δχ² of each colour: below the number in its box. White line: Δχ² = 2.30, the "
                     "joint 1 σ region of the two constants; black line: 6.18, 2 σ."));
}

void MapScale::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void MapScale::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(WindowFont(9));
  const QRect top(0, 0, width(), kCaptionHeight);
  painter.fillRect(top, QColor(255, 255, 255, 215));
  painter.setPen(Qt::black);
  painter.drawText(top.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);

  const std::vector<ChiSquareBand>& bands = ChiSquareBands();
  const int count = static_cast<int>(bands.size());
  const int h = height() - kCaptionHeight;
  painter.setFont(WindowFont(8));
  for (int k = 0; k < count; ++k) {
    const ChiSquareBand& band = bands[static_cast<std::size_t>(k)];
    // Each box edge is computed as k·width/count, so the boxes tile the width with no gaps. For
    // width 100 and 3 bands the edges fall at 0, 33, 66 and 100, so the last box is 34 wide.
    const int left = k * width() / count;
    const QRect box(left, kCaptionHeight, (k + 1) * width() / count - left, h);
    const QColor colour = ToQColor(band.color);
    painter.fillRect(box, colour);
    // The label colour is picked against the fill: black on fills with lightness above 110, white
    // on darker ones.
    painter.setPen(colour.lightness() > 110 ? Qt::black : Qt::white);
    // Boxes of some 25 pixels: thousands as "k".
    const QString bound = band.upper >= 1000
                              ? QString::number(band.upper / 1000, 'g', 3) + QStringLiteral("k")
                              : ChiSquareBoundText(band.upper);
    // An infinite upper bound marks the open-ended top band, which is labelled "more" instead of a
    // number.
    const QString text = std::isinf(band.upper) ? QStringLiteral("more") : QStringLiteral("<") + bound;
    painter.drawText(box, Qt::AlignCenter, text);
  }
}

}  // namespace bls
