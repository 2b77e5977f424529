#include "window/TForm1.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

#include "io/Autosave.h"
#include "io/RecentFiles.h"
#include "window/CanvasView.h"
#include "window/FilePrompts.h"
#include "window/FormBinding.h"
#include "window/KeyPreview.h"
#include "window/KomunikatBorlandC.h"
#include "window/Look.h"
#include "window/ProgressDialog.h"

namespace bls {

namespace {

// The layout reaches client x 1018 and y 737; a smaller window scrolls.
constexpr int kLayoutWidth = 1019;
constexpr int kLayoutHeight = 738;

}  // namespace

QString WindowCaption() {
  return QStringLiteral(
      "BLS phonons data simulator - single layer/substrate - pure sagittal motions only - "
      "MURAXO ver. 1.0_SL");
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), prompts_(DialogPrompts()) {
  SetCurrentSink(&WindowMessageSink());
  setWindowTitle(WindowTitle(QString()));
  setFont(WindowFont(11));
  SetSurfaceColors(this, clSilver, clWindowText);
  move(32, 43);
  resize(952, 573);

  view_ = new CanvasView(events_.workspace().canvas);
  view_->setMinimumSize(kLayoutWidth, kLayoutHeight);
  widgets_ = BuildControls(view_);

  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setWidgetResizable(true);
  scrollArea_->setWidget(view_);
  setCentralWidget(scrollArea_);

  binding_ = std::make_unique<FormBinding>(events_, widgets_, [this] {
    view_->refreshIfChanged();
    documentChanged();
  });
  events_.setFaultReporter([this](const std::string& text) {
    // While the box is up the window shows what the event did before it stopped.
    binding_->syncFromForm();
    view_->refreshIfChanged();
    ShowModalMessage(QMessageBox::Critical, QString::fromLatin1(kFaultCaption), QString::fromStdString(text));
  });
  // While a long operation runs, its reports show what it drew so far.
  progress_ = std::make_unique<ProgressDialogMonitor>(this, [this] {
    binding_->syncFromForm();
    view_->refreshIfChanged();
  });
  events_.setProgressMonitor(progress_.get());
  events_.setCloseRequest([this] { close(); });
  qApp->installEventFilter(new KeyPreview(this, [this](int character) { return keyPressed(character); }));

  // The event table ran the creation event when it was made; the widgets
  // still show the catalogue defaults.
  binding_->syncFromForm();

  // The menu bar sits above the scroll area: the client area below keeps
  // every control and pixel where it was.
  buildMenuBar();
  // Typing runs no event: the unsaved mark follows each edit.
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    if (KindOf(id) != ControlKind::Edit && KindOf(id) != ControlKind::MaskEdit) continue;
    connect(static_cast<QLineEdit*>(widgets_[id]), &QLineEdit::textEdited, this,
            [this] { documentChanged(); });
  }
  savedText_ = currentProjectText();
}

TForm1::~TForm1() { events_.setProgressMonitor(nullptr); }

QWidget* TForm1::clientArea() const { return view_; }

bool TForm1::keyPressed(int character) {
  bool consumed = false;
  binding_->run([&] { consumed = events_.FormKeyPress(character); });
  return consumed;
}

}  // namespace bls
