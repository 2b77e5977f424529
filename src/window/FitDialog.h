// The fit of the measured table in a dialog of its own (non-modal): the six
// parameters with their "free" boxes and current values, "Fit" with the
// progress dialog of long work, the results (values with absolute and scaled
// uncertainties, derived quantities, correlations, chi2 and p-value,
// warnings), the normalised residuals against angle, "Apply" and "Copy".
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "fit/Fit.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bls {

class FormEvents;
class ProgressMonitor;
class ResidualPlot;

class FitDialog : public QDialog {
  Q_OBJECT
 public:
  // `runEvent` runs a change of the window's state as an event of the window
  // (its widgets then show the Form); `progress` shows long work.
  FitDialog(FormEvents& events, ProgressMonitor& progress,
            std::function<void(const std::function<void()>&)> runEvent, QWidget* parent = nullptr);

  // The result of the latest Fit, converged or not; nothing before the first.
  const std::optional<FitResult>& result() const { return result_; }
  const ResidualPlot& residualPlot() const { return *residuals_; }

 public slots:
  // Shows the current values of the window (the modified constants, the
  // thickness and densities of their edits).
  void showCurrentValues();
  // Fits the checked parameters to the measured table as the window holds it.
  void fit();
  // The fitted sample into the starting edits, then "Take starting data".
  void apply();
  // The report as plain text on the clipboard.
  void copy();

 signals:
  void fitted();

 private:
  void showResult();
  void showResiduals();

  FormEvents& events_;
  ProgressMonitor& progress_;
  std::function<void(const std::function<void()>&)> runEvent_;
  std::optional<FitResult> result_;

  struct Row {
    QCheckBox* free = nullptr;
    QLabel* current = nullptr;
    QLabel* value = nullptr;
    QLabel* uncertainty = nullptr;
    QLabel* scaled = nullptr;
  };
  std::array<Row, 6> rows_{};
  QPushButton* fitButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QLabel* status_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  ResidualPlot* residuals_ = nullptr;
};

}  // namespace bls
