/*
 * Implements the prompt interface with the platform's modal dialogs. File names come from
 * QFileDialog's static functions; the two questions are QMessageBox objects run with exec(), whose
 * results are mapped to the interface's enums. The class stays private to this file and is reached
 * only through DialogPrompts.
 */
#include "window/FilePrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace bls {

namespace {

class Dialogs : public FilePrompts {
 public:
  QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override {
    // An empty directory argument leaves the starting folder to the dialog, and a cancel returns
    // an empty string.
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  }

  QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestion,
                       const QString& filter) override {
    return QFileDialog::getSaveFileName(parent, caption, suggestion, filter);
  }

  Unsaved askUnsaved(QWidget* parent, const QString& name) override {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Muraxo"),
                    QStringLiteral("Save the changes to \"%1\" before closing it?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    // Only Save and Discard map to their own answers; any other result, such as closing the box,
    // counts as Cancel.
    switch (box.exec()) {
      case QMessageBox::Save:
        return Unsaved::Save;
      case QMessageBox::Discard:
        return Unsaved::Discard;
      default:
        return Unsaved::Cancel;
    }
  }

  LeftWork askRestore(QWidget* parent, const QString& when) override {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Muraxo"),
                    QStringLiteral("Muraxo did not close properly last time. Restore the inputs it "
                                   "saved at %1?")
                        .arg(when),
                    QMessageBox::NoButton, parent);
    QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.exec();
    // Anything but pressing Restore, including closing the box, gives Discard.
    return box.clickedButton() == restore ? LeftWork::Restore : LeftWork::Discard;
  }
};

}  // namespace

std::unique_ptr<FilePrompts> DialogPrompts() { return std::make_unique<Dialogs>(); }

}  // namespace bls
