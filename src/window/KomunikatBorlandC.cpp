/*
 * Routes every modal message through one replaceable function. It is held in a function-local
 * static that starts as a plain Qt box over the active window.
 */
#include "window/KomunikatBorlandC.h"

#include <QApplication>

namespace bls {

namespace {

int ShowQtBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
  return box.exec();
}

ModalMessageBox& CurrentBox() {
  static ModalMessageBox box = ShowQtBox;
  return box;
}

}  // namespace

ModalMessageBox SetModalMessageBox(ModalMessageBox box) {
  ModalMessageBox previous = std::move(CurrentBox());
  // An empty argument reinstalls the Qt box, so a box is always set.
  CurrentBox() = box ? std::move(box) : ModalMessageBox(ShowQtBox);
  return previous;
}

int ShowModalMessage(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  // A copy: the box may replace the handler while it runs.
  const ModalMessageBox box = CurrentBox();
  return box(icon, caption, text);
}

int KomunikatBorlandC::Show(const std::string& text, const std::string& caption) {
  // Show takes the text before the caption; here they are swapped into the caption-then-text
  // order.
  return ShowModalMessage(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text));
}

KomunikatBorlandC& WindowMessageSink() {
  static KomunikatBorlandC sink;
  return sink;
}

}  // namespace bls
