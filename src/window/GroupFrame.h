// A group box: an etched frame with its caption set into the top edge. The
// positions of its children are relative to its top-left corner.
#pragma once

#include <QString>
#include <QWidget>

namespace bls {

class GroupFrame : public QWidget {
  Q_OBJECT

 public:
  GroupFrame(const QString& caption, QWidget* parent);

  const QString& caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Height of the caption line; the frame's top edge runs through its middle.
  int captionHeight() const;

 private:
  QString caption_;
};

}  // namespace bls
