// Key preview: the window sees every key press before the focused control.
// Installed on the application, it hands the key's character to a handler
// and swallows the key when the handler consumed it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace bls {

class KeyPreview : public QObject {
 public:
  // Returns true when the key was consumed.
  using Handler = std::function<bool(int character)>;

  KeyPreview(QWidget* window, Handler handler);

  // Enter (Return and the keypad's Enter) 13, Esc 27, otherwise the single
  // character the key types, or -1 for keys that type none.
  static int CharacterOf(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  Handler handler_;
  // The application offers an unconsumed key to each parent of the focused
  // control in turn; the handler sees it only on its first delivery.
  const QEvent* lastEvent_ = nullptr;
  QPointer<QWidget> lastReceiver_;
};

}  // namespace bls
