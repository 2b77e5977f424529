// The main window: builds every control from the catalogue, shows the canvas
// under them, forwards user actions to the event table and shows what the
// operations wrote.
#pragma once

#include <QMainWindow>
#include <memory>

#include "events/FormEvents.h"
#include "window/ControlFactory.h"

class QScrollArea;

namespace bls {

class CanvasView;
class FitDialog;
class FormBinding;
class MapScale;
class ProgressDialogMonitor;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  FormEvents& events() { return events_; }
  // The client area: the canvas with every control on it.
  QWidget* clientArea() const;
  QWidget* control(ControlId id) const { return widgets_[id]; }
  // The progress dialog of long operations.
  ProgressDialogMonitor& progress() { return *progress_; }
  // "Fit...": shows the fit dialog, made at the first call. (A "Fit..." entry
  // of a menu bar calls this too.)
  FitDialog* openFitDialog();

 private:
  bool keyPressed(int character);
  void afterEvent();

  FormEvents events_;
  QScrollArea* scrollArea_ = nullptr;
  CanvasView* view_ = nullptr;
  ControlWidgets widgets_;
  std::unique_ptr<FormBinding> binding_;
  std::unique_ptr<ProgressDialogMonitor> progress_;
  FitDialog* fitDialog_ = nullptr;
  MapScale* mapScale_ = nullptr;
};

// "BLS phonons data simulator - single layer/substrate - pure sagittal motions
// only - " followed by the authorship line.
QString WindowCaption();

}  // namespace bls
