// Modal message boxes of the window: the numeric library's message sink and
// the report of a fault that stopped an event.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>

#include "numeric/TypyPod.h"

namespace bls {

// Shows one modal box with caption, text and a single OK button and returns
// the box's result once it is dismissed.
using ModalMessageBox =
    std::function<int(QMessageBox::Icon icon, const QString& caption, const QString& text)>;

// Replaces how boxes are shown (tests record them instead of blocking);
// an empty function restores the modal box. Returns the previous one.
ModalMessageBox SetModalMessageBox(ModalMessageBox box);
int ShowModalMessage(QMessageBox::Icon icon, const QString& caption, const QString& text);

// Caption of a fault report box.
inline constexpr const char* kFaultCaption = "Muraxo";

// The numeric library's messages in a modal box with one OK button.
class KomunikatBorlandC : public KomunikatAbstrakcyjny {
 public:
  int Show(const std::string& text, const std::string& caption) override;
};

// The process-wide sink the window installs.
KomunikatBorlandC& WindowMessageSink();

}  // namespace bls
