// The File menu of the main window and the document behind it: the project
// file, its unsaved-changes mark, the recent files and the measured data.
#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <exception>
#include <iostream>

#include "io/Autosave.h"
#include "io/IoError.h"
#include "io/ProjectFile.h"
#include "io/RecentFiles.h"
#include "io/StatePath.h"
#include "io/TablePeaks.h"
#include "window/FilePrompts.h"
#include "window/FormBinding.h"
#include "window/KomunikatBorlandC.h"
#include "window/TForm1.h"

namespace bls {

namespace {

const QString kProjectFilter = QStringLiteral("Muraxo projects (*.json);;All files (*)");
const QString kCsvFilter = QStringLiteral("Measured data (*.csv);;All files (*)");

// The path is built from the name's UTF-8 bytes as given by toStdString.
std::filesystem::path PathOf(const QString& name) { return std::filesystem::path(name.toStdString()); }

// A name without a suffix gets the format's own.
QString WithSuffix(const QString& name, const QString& suffix) {
  // "fit" becomes "fit.json", but "fit.txt" is kept as it is, even where the format would want
  // ".json".
  return QFileInfo(name).suffix().isEmpty() ? name + suffix : name;
}

std::filesystem::path RecentFilesList() {
  try {
    // ConfigDirectory throws IoError when it cannot provide the folder; the empty path is then
    // passed to RecentFiles.
    return ConfigDirectory() / "recent-files";
  } catch (const IoError&) {
    return {};  // no settings folder: the list lives for this run only
  }
}

}  // namespace

QString WindowTitle(const QString& projectFile) {
  const QString name = projectFile.isEmpty() ? QStringLiteral("untitled") : QFileInfo(projectFile).fileName();
  // "[*]" is where Qt shows the modified mark that setWindowModified sets, for example
  // "run.json[*] - " followed by the caption.
  return name + QStringLiteral("[*] - ") + WindowCaption();
}

void TForm1::buildMenuBar() {
  recent_ = std::make_unique<RecentFiles>(RecentFilesList());
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
  // There is one separator per FileMenuGroup, closing that group, and Exit comes after all of
  // them. addFileMenuEntry inserts before a group's separator, so each group lists its entries in
  // the order they are added.
  for (QAction*& end : groupEnd_) end = fileMenu_->addSeparator();
  auto* exitEntry = new QAction(QStringLiteral("E&xit"), fileMenu_);
  exitEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exitEntry, &QAction::triggered, this, [this] { close(); });
  fileMenu_->addAction(exitEntry);

  addFileMenuEntry(
      FileMenuGroup::Project, QStringLiteral("&Open..."), [this] { openChosen(); },
      QKeySequence(Qt::CTRL | Qt::Key_O));
  recentMenu_ = new QMenu(QStringLiteral("Open &Recent"), fileMenu_);
  // Open Recent goes in before the Project separator after Open, so it sits between Open and Save.
  fileMenu_->insertMenu(groupEnd_[0], recentMenu_);
  // The menu is refilled each time it opens, so paths added by later opens and saves appear. The
  // fill here sets its enabled state at start-up.
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
  fillRecentMenu();
  addFileMenuEntry(
      FileMenuGroup::Project, QStringLiteral("&Save"), [this] { save(); },
      QKeySequence(Qt::CTRL | Qt::Key_S));
  addFileMenuEntry(
      FileMenuGroup::Project, QStringLiteral("Save &As..."), [this] { saveAs(); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  addFileMenuEntry(FileMenuGroup::Data, QStringLiteral("&Import measured data..."),
                   [this] { importMeasuredData(); });
  addFileMenuEntry(FileMenuGroup::Data, QStringLiteral("&Export measured data..."),
                   [this] { exportMeasuredData(); });
  buildExportMenus();
}

QAction* TForm1::addFileMenuEntry(FileMenuGroup group, const QString& text, std::function<void()> action,
                                  const QKeySequence& shortcut) {
  auto* entry = new QAction(text, fileMenu_);
  if (!shortcut.isEmpty()) entry->setShortcut(shortcut);
  // The callable is moved into the slot, so the entry keeps its own copy.
  connect(entry, &QAction::triggered, this, [action = std::move(action)] { action(); });
  fileMenu_->insertAction(groupEnd_[static_cast<int>(group)], entry);
  return entry;
}

void TForm1::setPrompts(std::unique_ptr<FilePrompts> prompts) { prompts_ = std::move(prompts); }

std::vector<std::string> TForm1::recentFiles() const { return recent_->entries(); }

// This text is what both the unsaved mark and the autosave compare, against savedText_ and
// autosavedText_.
std::string TForm1::currentProjectText() const {
  try {
    return ProjectJson(events_.workspace().form, events_.workspace().model);
  } catch (const IoError&) {
    return {};  // a text no file can hold: never equal to what was saved
  }
}

void TForm1::documentChanged() {
  const std::string text = currentProjectText();
  // Undoing an edit back to the saved text clears the mark again, because the texts are compared
  // rather than edits counted.
  unsavedChanges_ = text != savedText_;
  setWindowModified(unsavedChanges_);
  // Each change puts the autosave off again: it runs once the user pauses.
  if (autosave_ && text != autosavedText_) autosaveTimer_->start();
}

void TForm1::startAutosave(const std::filesystem::path& folder, int delayMs) {
  // Leftovers are offered and discarded before this run's session is created.
  offerLeftAutosave(folder);
  try {
    autosave_ = std::make_unique<AutosaveSession>(folder);
  } catch (const IoError& error) {
    std::cerr << "muraxo: no autosave: " << error.what() << '\n';
    return;
  }
  // The timer is created once and reused if this is called again. Being single-shot, each start()
  // postpones the save by delayMs.
  if (autosaveTimer_ == nullptr) {
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setSingleShot(true);
    connect(autosaveTimer_, &QTimer::timeout, this, [this] { autosaveNow(); });
  }
  autosaveTimer_->setInterval(delayMs);
  // The baseline is the current inputs. If a restore left them unsaved, clearing the baseline
  // makes the timer's save go through.
  autosavedText_ = currentProjectText();
  // Restored work is a change not yet autosaved.
  if (unsavedChanges_) {
    autosavedText_.clear();
    autosaveTimer_->start();
  }
}

void TForm1::autosaveNow() {
  if (!autosave_) return;
  // Not in the middle of an event (a long operation lets the timer run).
  if (events_.depth() > 0) {
    autosaveTimer_->start();
    return;
  }
  const std::string text = currentProjectText();
  // Nothing has changed since the last autosave, so the file is not rewritten.
  if (text == autosavedText_) return;
  try {
    autosave_->save(events_.workspace().form, events_.workspace().model);
    autosavedText_ = text;
  } catch (const IoError& error) {
    // autosavedText_ is left as it was, so the next change or timeout tries again.
    std::cerr << "muraxo: autosave failed: " << error.what() << '\n';
  }
}

void TForm1::offerLeftAutosave(const std::filesystem::path& folder) {
  // Only the first leftover is offered; every one is discarded below.
  const std::vector<LeftAutosave> left = FindLeftAutosaves(folder);
  if (left.empty()) return;
  const QString file = QString::fromStdString(left.front().file.string());
  // The time shown is the file's modification time on disk.
  const QString when = QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (prompts_->askRestore(this, when) == FilePrompts::LeftWork::Restore) {
    try {
      showProject(LoadProjectFile(left.front().file));
    } catch (const IoError& error) {
      showFileError(QStringLiteral("The inputs left by the last session could not be restored."), error);
    }
  }
  // Offered once: the older ones, and this one whatever the answer.
  for (const LeftAutosave& l : left) DiscardLeftAutosave(l);
  // savedText_ is unchanged, so restored inputs show as unsaved changes.
  documentChanged();
}

void TForm1::showFileError(const QString& what, const std::exception& error) {
  ShowModalMessage(QMessageBox::Warning, QString::fromLatin1(kFaultCaption),
                   what + QStringLiteral("\n\n") + QString::fromStdString(error.what()));
}

void TForm1::showProject(const Project& project) {
  Workspace& ws = events_.workspace();
  // The project is written into the form and the model first. The widgets are then synced from the
  // form, and only then are the plots recomputed.
  ApplyProject(project, ws.form, ws.model);
  binding_->syncFromForm();
  // The plots as Enter draws them from what the file holds.
  binding_->run([this] { events_.FormKeyPress(13); });
}

// After an open or a save: the window's document is that file, as it now
// stands on disk, and first among the recent files.
void TForm1::adoptProjectFile(const QString& path) {
  projectFile_ = path;
  // The saved text is taken after the title is set, from the workspace as loaded or saved.
  // documentChanged then finds no difference and clears the modified mark.
  setWindowTitle(WindowTitle(projectFile_));
  savedText_ = currentProjectText();
  recent_->add(QFileInfo(path).absoluteFilePath().toStdString());
  documentChanged();
}

bool TForm1::openProject(const QString& path) {
  try {
    // When LoadProjectFile throws, showProject never runs and projectFile_ keeps its old value.
    showProject(LoadProjectFile(PathOf(path)));
  } catch (const IoError& error) {
    showFileError(QStringLiteral("The project was not opened."), error);
    return false;
  }
  adoptProjectFile(path);
  return true;
}

bool TForm1::saveProject(const QString& path) {
  const Workspace& ws = events_.workspace();
  try {
    SaveProjectFile(PathOf(path), ws.form, ws.model);
  } catch (const IoError& error) {
    showFileError(QStringLiteral("The project was not saved."), error);
    return false;
  }
  adoptProjectFile(path);
  return true;
}

void TForm1::openChosen() {
  // Unsaved changes are settled first, so Cancel stops before any file dialog is shown.
  if (!maySetAsideChanges()) return;
  const QString path = prompts_->openFileName(this, QStringLiteral("Open project"), kProjectFilter);
  if (!path.isEmpty()) openProject(path);
}

// An untitled document has no file yet, so Save becomes Save As.
bool TForm1::save() { return projectFile_.isEmpty() ? saveAs() : saveProject(projectFile_); }

bool TForm1::saveAs() {
  const QString suggestion = projectFile_.isEmpty() ? QStringLiteral("untitled.json") : projectFile_;
  const QString path =
      prompts_->saveFileName(this, QStringLiteral("Save project as"), suggestion, kProjectFilter);
  // A cancelled dialog returns false, like a failed save, which lets maySetAsideChanges keep the
  // document open.
  return !path.isEmpty() && saveProject(WithSuffix(path, QStringLiteral(".json")));
}

void TForm1::openRecent(const QString& path) {
  // A vanished file is dropped from the list and reported without asking about unsaved changes,
  // since nothing will be opened.
  if (!QFileInfo::exists(path)) {
    recent_->remove(path.toStdString());
    ShowModalMessage(QMessageBox::Warning, QString::fromLatin1(kFaultCaption),
                     QStringLiteral("%1 no longer exists; it is taken off the recent files.").arg(path));
    return;
  }
  if (maySetAsideChanges()) openProject(path);
}

void TForm1::fillRecentMenu() {
  recentMenu_->clear();
  const std::vector<std::string>& entries = recent_->entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const QString path = QString::fromStdString(entries[i]);
    QString label = path;
    // A '&' in a path is doubled so the menu shows it instead of taking it as a mnemonic. The
    // "&%1" prefix numbers entries from 1 as their mnemonics.
    label.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label), recentMenu_);
    connect(entry, &QAction::triggered, this, [this, path] { openRecent(path); });
    recentMenu_->addAction(entry);
  }
  // With no recent files the submenu stays visible but disabled.
  recentMenu_->setEnabled(!entries.empty());
}

void TForm1::importMeasuredData() {
  const QString path = prompts_->openFileName(this, QStringLiteral("Import measured data"), kCsvFilter);
  if (path.isEmpty()) return;
  try {
    // The import writes into the form only. Unlike opening a project it runs no recompute, and it
    // only syncs the widgets and updates the unsaved mark.
    ImportMeasuredCsvFile(PathOf(path), events_.workspace().form);
  } catch (const IoError& error) {
    showFileError(QStringLiteral("Nothing was imported."), error);
    return;
  }
  binding_->syncFromForm();
  documentChanged();
}

void TForm1::exportMeasuredData() {
  exportTo(QStringLiteral("Export measured data"), QStringLiteral("measured.csv"), kCsvFilter,
           QStringLiteral(".csv"), [this](const std::filesystem::path& target) {
             ExportMeasuredCsvFile(target, events_.workspace().form);
           });
}

// This is shared by every export. An empty name from the dialog means cancel, and only IoError is
// caught and reported; other exceptions pass on to the caller.
void TForm1::exportTo(const QString& caption, const QString& suggestion, const QString& filter,
                      const QString& suffix, const std::function<void(const std::filesystem::path&)>& write) {
  const QString path = prompts_->saveFileName(this, caption, suggestion, filter);
  if (path.isEmpty()) return;
  try {
    write(PathOf(WithSuffix(path, suffix)));
  } catch (const IoError& error) {
    showFileError(QStringLiteral("Nothing was exported."), error);
  }
}

bool TForm1::maySetAsideChanges() {
  // The mark is recomputed first, so edits made since the last notification count.
  documentChanged();
  if (!unsavedChanges_) return true;
  const QString name =
      projectFile_.isEmpty() ? QStringLiteral("untitled") : QFileInfo(projectFile_).fileName();
  switch (prompts_->askUnsaved(this, name)) {
    case FilePrompts::Unsaved::Save:
      // A failed or cancelled save returns false, which keeps the current document open.
      return save();
    case FilePrompts::Unsaved::Discard:
      return true;
    case FilePrompts::Unsaved::Cancel:
      break;
  }
  return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (maySetAsideChanges()) {
    // The clean exit: nothing left to restore.
    autosave_.reset();
    event->accept();
  } else {
    // The window stays open and any autosave session keeps running.
    event->ignore();
  }
}

}  // namespace bls
