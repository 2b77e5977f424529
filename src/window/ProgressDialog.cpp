#include "window/ProgressDialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "window/KomunikatBorlandC.h"

namespace bls {

namespace {

// The bar's resolution: per mille of the operation's units.
constexpr int kBarSteps = 1000;

}  // namespace

ProgressDialogMonitor::ProgressDialogMonitor(QWidget* window, std::function<void()> refresh)
    : window_(window), refresh_(std::move(refresh)) {}

ProgressDialogMonitor::~ProgressDialogMonitor() { delete dialog_; }

QProgressDialog* ProgressDialogMonitor::dialog() const { return dialog_; }

void ProgressDialogMonitor::begin(std::string_view title) {
  if (open_++ > 0) return;
  title_ = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
  running_.start();
}

void ProgressDialogMonitor::show() {
  dialog_ = new QProgressDialog(title_ + QStringLiteral("..."), QStringLiteral("Cancel"), 0, kBarSteps, window_);
  dialog_->setObjectName(QStringLiteral("ProgressDialog"));
  dialog_->setWindowTitle(QString::fromLatin1(kFaultCaption));
  // Nothing but the dialog takes input until the operation ends.
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setMinimumDuration(0);
  // Esc rejects a dialog (and so does its close box): here that is a cancel,
  // not just a hidden dialog.
  QObject::connect(dialog_, &QDialog::rejected, dialog_, &QProgressDialog::cancel);
  dialog_->show();
}

void ProgressDialogMonitor::report(std::int64_t done, std::int64_t total) {
  if (open_ == 0) return;
  if (dialog_ == nullptr) {
    if (running_.elapsed() < delay_.count()) return;
    show();
  }
  const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
  dialog_->setValue(static_cast<int>(fraction * kBarSteps));
  if (refresh_) refresh_();
  // Paint the window and the dialog, and hand the dialog its clicks and keys.
  QCoreApplication::processEvents();
}

bool ProgressDialogMonitor::cancelRequested() { return dialog_ != nullptr && dialog_->wasCanceled(); }

void ProgressDialogMonitor::end() {
  if (open_ == 0 || --open_ > 0) return;
  delete dialog_;
}

}  // namespace bls
