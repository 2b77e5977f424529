// The progress of a long operation (a correlation map, a dispersion run) in a
// modal dialog with a Cancel button. The dialog appears only when the
// operation still runs after a short delay; from then on every report moves
// its bar, brings the window up to date (the cells painted so far show) and
// lets the dialog take its input: Cancel or Esc asks the operation to stop.
// While the dialog is up the window accepts no input of its own.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>

#include "model/Progress.h"

class QProgressDialog;
class QWidget;

namespace bls {

class ProgressDialogMonitor : public ProgressMonitor {
 public:
  // `window` owns the dialog; `refresh` shows the Form and the canvas as they
  // stand.
  ProgressDialogMonitor(QWidget* window, std::function<void()> refresh);
  ~ProgressDialogMonitor() override;
  ProgressDialogMonitor(const ProgressDialogMonitor&) = delete;
  ProgressDialogMonitor& operator=(const ProgressDialogMonitor&) = delete;

  // How long an operation runs before the dialog appears: half a second.
  // Tests make it appear at the first report.
  void setShowDelay(std::chrono::milliseconds delay) { delay_ = delay; }
  // The dialog while it is shown, else null.
  QProgressDialog* dialog() const;

  void begin(std::string_view title) override;
  void report(std::int64_t done, std::int64_t total) override;
  bool cancelRequested() override;
  void end() override;

 private:
  void show();

  QWidget* window_;
  std::function<void()> refresh_;
  std::chrono::milliseconds delay_{500};
  QElapsedTimer running_;
  QString title_;
  int open_ = 0;  // operations begun and not ended
  QPointer<QProgressDialog> dialog_;
};

}  // namespace bls
