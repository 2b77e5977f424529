// The questions the File menu and the autosave ask the user: file names,
// what to do with unsaved changes, whether to restore left work. The window
// asks through this interface so that tests answer instead of a dialog.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace bls {

class FilePrompts {
 public:
  enum class Unsaved { Save, Discard, Cancel };
  enum class LeftWork { Restore, Discard };

  virtual ~FilePrompts() = default;
  // A file to read; empty when the user cancelled.
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
  // A file to write, starting from `suggestion`; empty when cancelled.
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestion,
                               const QString& filter) = 0;
  // The document `name` has unsaved changes and is about to go.
  virtual Unsaved askUnsaved(QWidget* parent, const QString& name) = 0;
  // A session that ended without a clean exit left work; `when` says when
  // it was last saved.
  virtual LeftWork askRestore(QWidget* parent, const QString& when) = 0;
};

// The platform's file dialogs and message boxes.
std::unique_ptr<FilePrompts> DialogPrompts();

}  // namespace bls
