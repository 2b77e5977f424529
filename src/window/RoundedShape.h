// A shape control: a rounded rectangle filled with its brush colour.
#pragma once

#include <QColor>
#include <QWidget>

namespace bls {

class RoundedShape : public QWidget {
 public:
  RoundedShape(QColor fill, QColor outline, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  QColor outline_;
};

}  // namespace bls
