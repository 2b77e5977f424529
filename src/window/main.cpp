// Muraxo: the application. Creates the main window, shows it maximised and runs
// the event loop until it closes.
#include <QApplication>

#include "window/TForm1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bls::TForm1 window;
  window.showMaximized();
  return app.exec();
}
