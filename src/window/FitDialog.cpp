/*
 * Builds a non-modal dialog that fits chosen sample parameters to the measured table. Each Fit
 * reads the current values and the table from the workspace and checks the request. It then runs
 * FitPeaks on a worker thread while the calling thread polls a progress monitor. showResult then
 * fills the cells, status, report and residual plot from result_. Apply hands the fitted values to
 * the window through runEvent_. Copy and Apply are enabled only once a result permits them.
 */
#include "window/FitDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>

#include "events/FormEvents.h"
#include "fit/FitParameters.h"
#include "fit/FitReport.h"
#include "fitting/ChiSquareMap.h"
#include "io/TablePeaks.h"
#include "model/Progress.h"
#include "numeric/ShortestText.h"
#include "window/ResidualPlot.h"

namespace bls {

namespace {

// Iterations a start takes at most, as far as the progress bar guesses; a
// start that takes more holds the bar just short of its end.
constexpr int kIterationsPerStart = 30;

QString Name(FitParameter p) { return QString::fromLatin1(ParameterName(p)); }

// "c11_layer" reads "c11 layer (GPa)", "thickness_nm" "thickness (nm)": the
// name without its unit, then the unit the fit keeps for it.
QString Label(FitParameter p) {
  QString name = Name(p);
  const QString unit = QString::fromLatin1(ParameterUnit(p));
  // The chop removes the unit and its underscore: for a unit of 2 characters, 3 characters go.
  if (name.endsWith(QLatin1Char('_') + unit)) name.chop(unit.size() + 1);
  return name.replace(QLatin1Char('_'), QLatin1Char(' ')) + QStringLiteral(" (") + unit + QLatin1Char(')');
}

QString Number(double value, int digits) {
  return std::isfinite(value) ? QString::number(value, 'g', digits) : QStringLiteral("-");
}

// FitPeaks on a thread of its own while the calling thread reports to
// `monitor` (whose dialog takes Cancel) and passes a cancel on to the fit.
FitResult FitWithProgress(ProgressMonitor& monitor, const FitRequest& request) {
  // These are atomics because the progress callback and the worker write them on the other thread
  // while the loop below reads them.
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  std::atomic<int> iterations{0};
  std::atomic<int> starts{1};
  FitOptions options;
  options.cancel = &cancel;
  options.onProgress = [&](int, int count, int) {
    // The callback's second argument is taken as the number of starts; each call counts one
    // iteration.
    starts = count;
    ++iterations;
  };
  FitResult result;
  std::exception_ptr error;
  // The worker captures these locals by reference, so the join below must happen before this
  // function returns.
  std::thread worker([&] {
    try {
      result = FitPeaks(BranchModeSolver(), request, options);
    } catch (...) {
      // An exception is carried out of the thread as an exception_ptr, because one escaping a
      // std::thread would end the process.
      error = std::current_exception();
    }
    finished = true;
  });
  monitor.begin("Fit");
  while (!finished) {
    const std::int64_t total = std::int64_t{starts} * kIterationsPerStart;
    // For example, 2 starts give a total of 60; after 75 iterations the bar reports 59 of 60 and
    // never 60 of 60.
    monitor.report(std::min<std::int64_t>(iterations, total - 1), total);
    // Cancel only raises the flag the fit reads; the loop still waits for the worker to finish.
    if (monitor.cancelRequested()) cancel = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  worker.join();
  monitor.end();
  if (error) std::rethrow_exception(error);
  return result;
}

}  // namespace

FitDialog::FitDialog(FormEvents& events, ProgressMonitor& progress,
                     std::function<void(const std::function<void()>&)> runEvent, QWidget* parent)
    : QDialog(parent), events_(events), progress_(progress), runEvent_(std::move(runEvent)) {
  setObjectName(QStringLiteral("FitDialog"));
  setWindowTitle(QStringLiteral("Fit of the measured table"));
  setModal(false);

  auto* table = new QGridLayout;
  const QStringList headers = {QStringLiteral("parameter"),  QStringLiteral("free"),
                               QStringLiteral("current"),    QStringLiteral("fitted"),
                               QStringLiteral("± absolute"), QStringLiteral("± scaled")};
  for (int c = 0; c < headers.size(); ++c) {
    auto* header = new QLabel(QStringLiteral("<b>%1</b>").arg(headers[c]));
    header->setToolTip(c == 4 ? QStringLiteral("standard uncertainty, the measured sigmas taken as absolute")
                       : c == 5 ? QStringLiteral("the same times sqrt(chi2 / dof)")
                                : QString());
    table->addWidget(header, 0, c);
  }
  for (std::size_t k = 0; k < kAllFitParameters.size(); ++k) {
    const FitParameter p = kAllFitParameters[k];
    // Row 0 holds the headers, so parameter k goes on grid row k + 1.
    const int r = static_cast<int>(k) + 1;
    Row& row = rows_[k];
    table->addWidget(new QLabel(Label(p)), r, 0);
    row.free = new QCheckBox;
    row.free->setObjectName(QStringLiteral("free_") + Name(p));
    row.free->setChecked(p == FitParameter::C11Layer || p == FitParameter::C12Layer);
    table->addWidget(row.free, r, 1, Qt::AlignCenter);
    // The four value cells are built in one loop, each named by its column prefix and the
    // parameter's name and placed in grid columns 2 to 5.
    QLabel** cells[] = {&row.current, &row.value, &row.uncertainty, &row.scaled};
    const char* prefixes[] = {"current_", "value_", "uncertainty_", "scaled_"};
    for (int c = 0; c < 4; ++c) {
      *cells[c] = new QLabel;
      (*cells[c])->setObjectName(QString::fromLatin1(prefixes[c]) + Name(p));
      (*cells[c])->setTextInteractionFlags(Qt::TextSelectableByMouse);
      table->addWidget(*cells[c], r, c + 2, Qt::AlignRight);
    }
  }

  fitButton_ = new QPushButton(QStringLiteral("Fit"));
  fitButton_->setObjectName(QStringLiteral("fitButton"));
  applyButton_ = new QPushButton(QStringLiteral("Apply"));
  applyButton_->setObjectName(QStringLiteral("applyButton"));
  applyButton_->setToolTip(
      QStringLiteral("the fitted values into the starting edits, then Take starting data"));
  copyButton_ = new QPushButton(QStringLiteral("Copy"));
  copyButton_->setObjectName(QStringLiteral("copyButton"));
  auto* close = new QPushButton(QStringLiteral("Close"));
  // Apply and Copy stay disabled until showResult finds a result that permits them.
  applyButton_->setEnabled(false);
  copyButton_->setEnabled(false);
  connect(fitButton_, &QPushButton::clicked, this, &FitDialog::fit);
  connect(applyButton_, &QPushButton::clicked, this, &FitDialog::apply);
  connect(copyButton_, &QPushButton::clicked, this, &FitDialog::copy);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(fitButton_);
  buttons->addWidget(applyButton_);
  buttons->addWidget(copyButton_);
  buttons->addStretch();
  buttons->addWidget(close);

  status_ =
      new QLabel(QStringLiteral("Check the parameters to fit and press Fit; the others stay at their "
                                "current values."));
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);

  report_ = new QPlainTextEdit;
  report_->setObjectName(QStringLiteral("report"));
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::NoWrap);
  report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  residuals_ = new ResidualPlot;

  auto* left = new QVBoxLayout;
  left->addLayout(table);
  left->addLayout(buttons);
  left->addWidget(status_);
  left->addWidget(residuals_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 0);
  layout->addWidget(report_, 1);
  resize(1180, 640);

  showCurrentValues();
  showResiduals();
}

void FitDialog::showCurrentValues() {
  const SampleValues now = CurrentSampleValues(events_.workspace());
  for (std::size_t k = 0; k < kAllFitParameters.size(); ++k) {
    rows_[k].current->setText(Number(static_cast<double>(ParameterValue(now, kAllFitParameters[k])), 8));
  }
}

void FitDialog::fit() {
  // The current column is refreshed so that it shows the values this fit starts from.
  showCurrentValues();
  FitRequest request;
  request.values = CurrentSampleValues(events_.workspace());
  for (std::size_t k = 0; k < kAllFitParameters.size(); ++k) {
    // Free parameters are listed in the order of kAllFitParameters, not in the order they were
    // checked.
    if (rows_[k].free->isChecked()) request.free.push_back(kAllFitParameters[k]);
  }
  try {
    request.peaks = ReadMeasuredTable(events_.workspace().form);
  } catch (const std::exception& e) {
    status_->setText(QStringLiteral("The measured table: ") + QString::fromStdString(e.what()));
    return;
  }
  if (const std::optional<std::string> bad = CheckFitRequest(request)) {
    // Like an unreadable table, a rejected request returns before showResult, so the previous
    // result and its display stay as they were.
    status_->setText(QString::fromStdString(*bad));
    return;
  }
  // Fit is disabled while the fit runs, so the button cannot start a second one.
  fitButton_->setEnabled(false);
  try {
    result_ = FitWithProgress(progress_, request);
    status_->setText(QString());
  } catch (const std::exception& e) {
    // Clearing the result makes showResult blank the cells and the report, while the status keeps
    // this message.
    result_.reset();
    status_->setText(QStringLiteral("The fit could not start: ") + QString::fromStdString(e.what()));
  }
  fitButton_->setEnabled(true);
  showResult();
  // fitted is emitted after every fit that was started, whether it converged, was cancelled or
  // threw.
  emit fitted();
}

void FitDialog::showResult() {
  const bool converged = result_ && result_->converged;
  for (std::size_t k = 0; k < kAllFitParameters.size(); ++k) {
    // All value cells are cleared first, so parameters held fixed, which have no estimate, stay
    // blank.
    rows_[k].value->clear();
    rows_[k].uncertainty->clear();
    rows_[k].scaled->clear();
  }
  if (converged) {
    for (const ParameterEstimate& e : result_->parameters) {
      // The estimate's row is found from the parameter's position in kAllFitParameters.
      const auto k = static_cast<std::size_t>(
          std::find(kAllFitParameters.begin(), kAllFitParameters.end(), e.parameter) -
          kAllFitParameters.begin());
      rows_[k].value->setText(Number(e.value, 8));
      rows_[k].uncertainty->setText(Number(e.uncertainty, 3));
      rows_[k].scaled->setText(Number(e.uncertaintyScaled, 3));
    }
    QString summary = QStringLiteral("chi2 = %1, degrees of freedom = %2, reduced chi2 = %3, p-value = %4")
                          .arg(Number(result_->chi2, 5))
                          .arg(result_->dof)
                          .arg(Number(result_->reducedChi2, 4))
                          .arg(Number(result_->pValue, 3));
    for (const FitWarning& w : result_->warnings)
      summary += QStringLiteral("\nWarning: ") + QString::fromStdString(w.text);
    status_->setText(summary);
  } else if (result_) {
    status_->setText(result_->cancelled ? QStringLiteral("The fit was cancelled: no result.")
                                        : QStringLiteral("The fit did not converge (%1): no result.")
                                              .arg(QString::fromStdString(result_->stopReason)));
  }
  // The report is shown for any result, converged or not, and cleared when there is none.
  report_->setPlainText(result_ ? QString::fromStdString(FitReportText(*result_)) : QString());
  applyButton_->setEnabled(converged);
  // Copy needs only a result, while Apply needs a result that converged.
  copyButton_->setEnabled(result_.has_value());
  showResiduals();
}

void FitDialog::showResiduals() { residuals_->show(result_ ? &*result_ : nullptr); }

void FitDialog::apply() {
  if (!result_ || !result_->converged) return;
  // The values are copied into the event, so the event does not depend on result_ while it runs.
  const SampleValues values = result_->values;
  runEvent_([this, values] { events_.applySample(values); });
  showCurrentValues();
}

void FitDialog::copy() {
  // The clipboard gets the same text that the report pane shows.
  if (result_) QGuiApplication::clipboard()->setText(QString::fromStdString(FitReportText(*result_)));
}

}  // namespace bls
