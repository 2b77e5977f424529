// The caption and colour scale of a delta chi2 map, laid over the top edge of
// the map: the caption's text, then one box per band in the band's colour
// holding its upper bound. Shown while the map shows delta chi2.
#pragma once

#include <QString>
#include <QWidget>

namespace bls {

// A band's upper bound of delta chi2 as the scales write it: the 1 and 2
// sigma levels with their two decimals ("2.30", "6.18"), the others plainly.
QString ChiSquareBoundText(double upper);

class MapScale : public QWidget {
 public:
  explicit MapScale(QWidget* parent = nullptr);
  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace bls
