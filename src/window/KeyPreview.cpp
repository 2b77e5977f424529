/*
 * Filters the window's key presses before any control gets them and turns each into a character
 * code. The handler then decides whether the key is consumed.
 */
#include "window/KeyPreview.h"

#include <QKeyEvent>

namespace bls {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {}

int KeyPreview::CharacterOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  const QString text = event.text();
  if (text.size() != 1) return -1;
  return text.at(0).unicode();
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* receiver = qobject_cast<QWidget*>(watched);
  // Keys of other windows (a message box above this one) are theirs.
  if (receiver == nullptr || receiver->window() != window_) return false;
  // When the same event arrives at the parent of its previous receiver, the key is travelling up
  // the parents, so the handler is skipped.
  const bool propagated = event == lastEvent_ && lastReceiver_ && receiver == lastReceiver_->parentWidget();
  lastEvent_ = event;
  lastReceiver_ = receiver;
  if (propagated) return false;

  const int character = CharacterOf(*static_cast<QKeyEvent*>(event));
  if (character < 0) return false;
  return handler_(character);
}

}  // namespace bls
