#include "window/TForm1.h"

namespace bls {

QString WindowCaption() {
  return QStringLiteral(
      "BLS phonons data simulator - single layer/substrate - pure sagittal motions only - "
      "MURAXO ver. 1.0_SL");
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) { setWindowTitle(WindowCaption()); }

}  // namespace bls
