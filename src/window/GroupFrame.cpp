#include "window/GroupFrame.h"

#include <QFontMetrics>
#include <QPainter>

#include "form/Colors.h"
#include "window/Look.h"

namespace bls {

GroupFrame::GroupFrame(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  setAutoFillBackground(true);
}

// The cell of a caption line in the layout: the font's pixel height and a
// pixel above and below. Faces with a taller line box are centred in it.
int GroupFrame::captionHeight() const { return font().pixelSize() + 2; }

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int top = captionHeight() / 2;
  const int right = width() - 1;
  const int bottom = height() - 1;
  // Etched: a shadow rectangle with a light one one pixel to the lower right.
  painter.setPen(ToQColor(clGray));
  painter.drawRect(0, top, right - 1, bottom - top - 1);
  painter.setPen(ToQColor(clWhite));
  painter.drawLine(1, top + 1, right - 2, top + 1);
  painter.drawLine(1, top + 1, 1, bottom - 2);
  painter.drawLine(0, bottom, right, bottom);
  painter.drawLine(right, top, right, bottom);
  if (caption_.isEmpty()) return;

  const QFontMetrics metrics(font());
  const int textWidth = metrics.horizontalAdvance(caption_);
  const QRect captionRect(8, 0, std::min(textWidth + 2, width() - 10), captionHeight());
  painter.fillRect(captionRect, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(captionRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   caption_);
}

}  // namespace bls
