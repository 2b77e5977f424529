// Muraxo: the application. Creates the main window, shows it maximised and runs
// the event loop until it closes.
#include <QApplication>
#include <QStyleFactory>

#include "window/TForm1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Muraxo"));
  // One look on every desktop: the colours of the layout are set per control.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  bls::TForm1 window;
  window.showMaximized();
  return app.exec();
}
