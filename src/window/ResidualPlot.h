// The normalised residuals of a fit, (model - measured) / sigma, against the
// angle of incidence: one marker shape per mode, the zero line and the +-1
// band, axes with ticks and titles.
#pragma once

#include <QWidget>
#include <vector>

#include "fit/Fit.h"

namespace bls {

class ResidualPlot : public QWidget {
 public:
  explicit ResidualPlot(QWidget* parent = nullptr);

  struct Point {
    double angleDeg;
    double normalized;
    ModeIndex mode;
  };
  // The peaks of `result` whose mode exists at the solution; none unless it converged.
  void show(const FitResult* result);
  const std::vector<Point>& points() const { return points_; }

  QSize sizeHint() const override { return {460, 280}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Point> points_;
};

}  // namespace bls
