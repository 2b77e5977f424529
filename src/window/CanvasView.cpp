/*
 * Shows a read-only Canvas as the widget's background and redraws only when the canvas's revision
 * moves on. refreshIfChanged compares the canvas revision with the last one it asked for and
 * schedules a repaint through update(). paintEvent then takes the pixels from image(), which
 * rebuilds a cached QImage only when the revision differs from the one it was built from. Each
 * text mark is then drawn over the pixels, skipping any mark that lies outside the repainted
 * region.
 */
#include "window/CanvasView.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "window/Look.h"

namespace bls {

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas), requestedRevision_(canvas.revision()) {
  // Any area beyond the canvas's fixed size is filled with this palette colour, because paintEvent
  // draws no pixels there.
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, ToQColor(clSilver));
  setPalette(background);
}

void CanvasView::refreshIfChanged() {
  if (canvas_.revision() == requestedRevision_) return;
  requestedRevision_ = canvas_.revision();
  update();
}

// The canvas keeps 0xRRGGBB with a zero top byte; an RGB32 image wants it 0xFF.
const QImage& CanvasView::image() {
  // The flag is needed because imageRevision_ starts at 0 and a canvas may also report revision 0,
  // which would return a null image.
  if (imageBuilt_ && imageRevision_ == canvas_.revision()) return image_;
  // The size never changes, so the image is allocated once and then overwritten in place.
  if (image_.isNull()) image_ = QImage(Canvas::kWidth, Canvas::kHeight, QImage::Format_RGB32);
  const auto& pixels = canvas_.pixels();
  for (int y = 0; y < Canvas::kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    const Rgb* source = pixels.data() + std::size_t(y) * Canvas::kWidth;
    // For example, the canvas pixel 0x00C0C0C0 is stored as 0xFFC0C0C0.
    for (int x = 0; x < Canvas::kWidth; ++x) line[x] = 0xFF000000u | source[x];
  }
  imageRevision_ = canvas_.revision();
  imageBuilt_ = true;
  return image_;
}

// The canvas's texts over its pixels, in the window's small font.
void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Clipping to the canvas keeps drawImage within the source image when the widget is larger.
  const QRect dirty = event->rect() & QRect(0, 0, Canvas::kWidth, Canvas::kHeight);
  if (!dirty.isEmpty()) painter.drawImage(dirty, image(), dirty);
  if (canvas_.texts().empty()) return;
  painter.setFont(WindowFont(11, false));
  const QFontMetrics metrics = painter.fontMetrics();
  for (const TextMark& mark : canvas_.texts()) {
    const QString text = QString::fromStdString(mark.text);
    const int width = metrics.horizontalAdvance(text);
    // With endsAtX set, x is the right end of the text: x 200 and width 30 give left 170.
    const int left = mark.endsAtX ? mark.x - width : mark.x;
    // The box is one font height tall and centred on middle: middle 100 and height 14 give top 93.
    const QRect box(left, mark.middle - metrics.height() / 2, width + 1, metrics.height());
    if (!box.intersects(event->rect())) continue;
    painter.setPen(ToQColor(mark.color));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

}  // namespace bls
