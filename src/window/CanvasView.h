// The client area: paints the retained canvas as its background, under every
// control. A platform repaint (uncovered, restored, resized) shows the canvas
// as it is; only a refresh run by an event clears it.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

#include "plotting/Canvas.h"

namespace bls {

class CanvasView : public QWidget {
 public:
  CanvasView(const Canvas& canvas, QWidget* parent = nullptr);

  // Schedules a repaint when the canvas changed since it was last requested.
  void refreshIfChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& image();

  const Canvas& canvas_;
  QImage image_;
  std::uint64_t imageRevision_ = 0;
  std::uint64_t requestedRevision_ = 0;
  bool imageBuilt_ = false;
};

}  // namespace bls
