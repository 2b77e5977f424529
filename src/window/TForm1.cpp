#include "window/TForm1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

#include "io/Autosave.h"
#include "io/RecentFiles.h"
#include "plotting/PlotAreas.h"
#include "window/CanvasView.h"
#include "window/FilePrompts.h"
#include "window/FitDialog.h"
#include "window/FormBinding.h"
#include "window/KeyPreview.h"
#include "window/KomunikatBorlandC.h"
#include "window/Look.h"
#include "window/MapScale.h"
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

  // The caption and colour scale of a delta chi2 map, over the map's top
  // edge: the layout has no room beside it.
  mapScale_ = new MapScale(view_);
  const PixelRect& map = MapArea();
  mapScale_->setGeometry(map.left + 1, map.top + 1, map.width - 2, 23);
  mapScale_->hide();

  binding_ = std::make_unique<FormBinding>(events_, widgets_, [this] { afterEvent(); });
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

  QObject::connect(static_cast<QAbstractButton*>(widgets_[ControlId::Button9]), &QAbstractButton::clicked, this,
                   [this] { openFitDialog(); });

  // The event table ran the creation event when it was made; the widgets
  // still show the catalogue defaults.
  binding_->syncFromForm();

  // The menu bar sits above the scroll area: the client area below keeps
  // every control and pixel where it was.
  buildMenuBar();
  addFileMenuEntry(FileMenuGroup::Analysis, QStringLiteral("&Fit..."), [this] { openFitDialog(); });
  // Typing runs no event: the unsaved mark follows each edit.
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    if (KindOf(id) != ControlKind::Edit && KindOf(id) != ControlKind::MaskEdit) continue;
    connect(static_cast<QLineEdit*>(widgets_[id]), &QLineEdit::textEdited, this,
            [this] { documentChanged(); });
  }
  savedText_ = currentProjectText();
}

void TForm1::afterEvent() {
  view_->refreshIfChanged();
  documentChanged();
  const Workspace& ws = events_.workspace();
  const bool captioned = !ws.mapCaption.empty() && ws.mapCaptionClears == ws.canvas.clears();
  mapScale_->setCaption(QString::fromStdString(ws.mapCaption));
  mapScale_->setVisible(captioned);
  if (captioned) mapScale_->raise();
}

FitDialog* TForm1::openFitDialog() {
  if (fitDialog_ == nullptr) {
    fitDialog_ = new FitDialog(events_, *progress_, [this](const std::function<void()>& event) { binding_->run(event); },
                               this);
  }
  fitDialog_->showCurrentValues();
  fitDialog_->show();
  fitDialog_->raise();
  fitDialog_->activateWindow();
  return fitDialog_;
}

TForm1::~TForm1() { events_.setProgressMonitor(nullptr); }

QWidget* TForm1::clientArea() const { return view_; }

bool TForm1::keyPressed(int character) {
  bool consumed = false;
  binding_->run([&] { consumed = events_.FormKeyPress(character); });
  return consumed;
}

}  // namespace bls
