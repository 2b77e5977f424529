#include "window/FormBinding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <exception>

#include "window/KomunikatBorlandC.h"
#include "window/RadioGroupBox.h"

namespace bls {

namespace {

template <typename W>
W* As(QWidget* widget) {
  return static_cast<W*>(widget);
}

}  // namespace

FormBinding::FormBinding(FormEvents& events, const ControlWidgets& widgets, std::function<void()> afterEvent)
    : events_(events), widgets_(widgets), afterEvent_(std::move(afterEvent)) {
  for (int i = 0; i < kControlCount; ++i) connect(static_cast<ControlId>(i));
}

void FormBinding::run(const std::function<void()>& event) {
  // One event at a time: while a long operation's dialog lets the window
  // repaint, input that still reaches a control is dropped.
  if (syncing_ || running_) return;
  running_ = true;
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};
  try {
    event();
  } catch (const std::exception& error) {
    // The event table reports the faults it knows; anything else that escapes
    // an event is shown like the platform's standard error report.
    ShowModalMessage(QMessageBox::Critical, QString::fromLatin1(kFaultCaption),
                     QString::fromStdString(error.what()));
  }
  syncFromForm();
  if (afterEvent_) afterEvent_();
}

void FormBinding::connect(ControlId id) {
  QWidget* widget = widgets_[id];
  switch (KindOf(id)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
      // Typing changes the text only; the operations read it when they run.
      QObject::connect(As<QLineEdit>(widget), &QLineEdit::textEdited, [this, id](const QString& text) {
        if (!syncing_) events_.workspace().form.setText(id, text.toStdString());
      });
      break;
    case ControlKind::CheckBox:
      QObject::connect(As<QCheckBox>(widget), &QCheckBox::toggled,
                       [this, id](bool checked) { run([&] { events_.toggle(id, checked); }); });
      break;
    case ControlKind::RadioGroup:
      As<RadioGroupBox>(widget)->onItemSelected(
          [this, id](int index) { run([&] { events_.selectItem(id, index); }); });
      break;
    case ControlKind::ScrollBar:
    case ControlKind::TrackBar:
      QObject::connect(As<QAbstractSlider>(widget), &QAbstractSlider::valueChanged,
                       [this, id](int position) { run([&] { events_.setPosition(id, position); }); });
      break;
    case ControlKind::Button:
      QObject::connect(As<QPushButton>(widget), &QPushButton::clicked,
                       [this, id] { run([&] { events_.click(id); }); });
      break;
    default:
      break;
  }
}

void FormBinding::syncFromForm() {
  syncing_ = true;
  const Form& form = events_.workspace().form;
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    QWidget* widget = widgets_[id];
    const QSignalBlocker block(widget);
    switch (KindOf(id)) {
      case ControlKind::Edit:
      case ControlKind::MaskEdit: {
        auto* edit = As<QLineEdit>(widget);
        const QString text = QString::fromStdString(form.text(id));
        if (edit->text() != text) {
          edit->setText(text);
          // Show the beginning of a text longer than the edit.
          edit->setCursorPosition(0);
        }
        break;
      }
      case ControlKind::CheckBox:
        As<QCheckBox>(widget)->setChecked(form.checked(id));
        break;
      case ControlKind::RadioGroup:
        As<RadioGroupBox>(widget)->setItemIndex(form.itemIndex(id));
        break;
      case ControlKind::ScrollBar:
      case ControlKind::TrackBar:
        As<QAbstractSlider>(widget)->setValue(form.position(id));
        break;
      default:
        break;
    }
  }
  syncing_ = false;
}

}  // namespace bls
