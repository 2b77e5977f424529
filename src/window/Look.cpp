#include "window/Look.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace bls {

QColor ToQColor(Rgb rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QFont WindowFont(int pixelHeight, bool bold) {
  QFont font;
  // A Helvetica-like face is closest to the narrow sans-serif the layout was
  // measured with; the wider faces follow as fall-backs.
  font.setFamilies(
      {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

void SetSurfaceColors(QWidget* widget, Rgb background, Rgb text) {
  QPalette palette = widget->palette();
  const QColor back = ToQColor(background);
  const QColor fore = ToQColor(text);
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Button, back);
  palette.setColor(QPalette::WindowText, fore);
  palette.setColor(QPalette::ButtonText, fore);
  palette.setColor(QPalette::Text, fore);
  widget->setPalette(palette);
}

void SetEditColors(QWidget* widget, Rgb background, Rgb text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, ToQColor(background));
  palette.setColor(QPalette::Text, ToQColor(text));
  // Read-only and disabled edits keep the same colours.
  palette.setColor(QPalette::Disabled, QPalette::Base, ToQColor(background));
  palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(text));
  widget->setPalette(palette);
}

}  // namespace bls
