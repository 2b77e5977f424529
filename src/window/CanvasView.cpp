#include "window/CanvasView.h"

#include <QPaintEvent>
#include <QPainter>

#include "window/Look.h"

namespace bls {

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas), requestedRevision_(canvas.revision()) {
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
  if (imageBuilt_ && imageRevision_ == canvas_.revision()) return image_;
  if (image_.isNull()) image_ = QImage(Canvas::kWidth, Canvas::kHeight, QImage::Format_RGB32);
  const auto& pixels = canvas_.pixels();
  for (int y = 0; y < Canvas::kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    const Rgb* source = pixels.data() + std::size_t(y) * Canvas::kWidth;
    for (int x = 0; x < Canvas::kWidth; ++x) line[x] = 0xFF000000u | source[x];
  }
  imageRevision_ = canvas_.revision();
  imageBuilt_ = true;
  return image_;
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect() & QRect(0, 0, Canvas::kWidth, Canvas::kHeight);
  if (!dirty.isEmpty()) painter.drawImage(dirty, image(), dirty);
}

}  // namespace bls
