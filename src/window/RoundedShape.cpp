#include "window/RoundedShape.h"

#include <QPainter>
#include <algorithm>

namespace bls {

RoundedShape::RoundedShape(QColor fill, QColor outline, QWidget* parent)
    : QWidget(parent), fill_(fill), outline_(outline) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(outline_);
  painter.setBrush(fill_);
  // Corners with a quarter of the shorter side as radius.
  const qreal radius = std::min(width(), height()) / 4.0;
  painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0), radius, radius);
}

}  // namespace bls
