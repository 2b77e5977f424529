// The main window: builds every control from the catalogue, shows the canvas,
// forwards user actions to the event table and shows what the operations wrote.
#pragma once

#include <QMainWindow>

namespace bls {

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
};

// "BLS phonons data simulator - single layer/substrate - pure sagittal motions
// only - " followed by the authorship line.
QString WindowCaption();

}  // namespace bls
