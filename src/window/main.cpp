// Muraxo: the application. Creates the main window, shows it maximised, offers
// what a session that did not exit cleanly left, and runs the event loop until
// the window closes.
#include <QApplication>
#include <QStyleFactory>
#include <iostream>

#include "io/IoError.h"
#include "io/StatePath.h"
#include "window/TForm1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Muraxo"));
  // One look on every desktop: the colours of the layout are set per control.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  bls::TForm1 window;
  window.showMaximized();
  try {
    window.startAutosave(bls::StateDirectory());
  } catch (const bls::IoError& error) {
    std::cerr << "muraxo: no autosave: " << error.what() << '\n';
  }
  return app.exec();
}
