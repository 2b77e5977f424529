// Colours and fonts of the window's controls.
#pragma once

#include <QColor>
#include <QFont>

#include "form/Colors.h"

class QWidget;

namespace bls {

QColor ToQColor(Rgb rgb);

// The window's sans-serif font with the given em height in pixels.
QFont WindowFont(int pixelHeight, bool bold = false);

// Background and text colour of a control: `surface` is the role the control
// fills (the base of an edit, the window of a label), and the text roles all
// take `text`.
void SetSurfaceColors(QWidget* widget, Rgb background, Rgb text);
void SetEditColors(QWidget* widget, Rgb background, Rgb text);

}  // namespace bls
