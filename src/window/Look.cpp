#include "window/Look.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace bls {

QColor ToQColor(Rgb rgb) { return QColor::fromRgb(0xFF000000u | rgb); }

QFont WindowFont(int pixelHeight, bool bold) {
  QFont font;
  // The layout gives the captions and edits of the 11-pixel font the room a
  // narrow face needs: a Helvetica-like face runs about 15 % wider than
  // that, its narrow cut fits. The larger texts (the badge, "det_g") have
  // room for the normal width.
  if (pixelHeight <= 11) {
    font.setFamilies({QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans")});
  } else {
    font.setFamilies(
        {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  }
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
