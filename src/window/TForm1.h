// The main window: builds every control from the catalogue, shows the canvas
// under them, forwards user actions to the event table and shows what the
// operations wrote.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/FormEvents.h"
#include "window/ControlFactory.h"

class QAction;
class QMenu;
class QScrollArea;
class QTimer;

namespace bls {

class AutosaveSession;
class CanvasView;
class FilePrompts;
class FitDialog;
class FormBinding;
class MapScale;
class ProgressDialogMonitor;
class RecentFiles;
struct Project;
enum class DataTable;
enum class ExportedPlot;
enum class FitReportFormat;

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
  // "Fit..." (the button and the File menu's entry): shows the fit dialog,
  // made at the first call.
  FitDialog* openFitDialog();

  // The File menu in groups, each closed by a separator: the project
  // (Open..., Open Recent, Save, Save As...), the data (Import and Export
  // measured data...; exports of plots and tables belong here too), the
  // analysis (Fit...), then Exit.
  enum class FileMenuGroup { Project, Data, Analysis };
  QMenu* fileMenu() const { return fileMenu_; }
  // Adds an entry at the end of `group`; `action` runs when it is chosen.
  QAction* addFileMenuEntry(FileMenuGroup group, const QString& text, std::function<void()> action,
                            const QKeySequence& shortcut = {});

  // Replaces the file dialogs and questions (tests answer them).
  void setPrompts(std::unique_ptr<FilePrompts> prompts);
  FilePrompts& prompts() { return *prompts_; }

  // Opens a project file: every control and model value from the file, then
  // the plots redrawn as Enter does. A file that cannot be read shows a box
  // naming file, line and field and changes nothing. True when opened.
  void adoptProjectFile(const QString& path);
  bool openProject(const QString& path);
  // Saves the project (atomically) and makes `path` the document's file. A
  // failure shows a box and leaves the old file and the document as they were.
  bool saveProject(const QString& path);
  // The document's file, empty while untitled.
  const QString& projectFile() const { return projectFile_; }
  // Whether what the window holds differs from the file (or, untitled, from
  // the start-up state).
  bool hasUnsavedChanges() const { return unsavedChanges_; }
  // Paths of the File menu's Open Recent, the latest first.
  std::vector<std::string> recentFiles() const;

  // Autosave into `folder` (the user's state folder in the program). First
  // offers the newest work that a window left there without a clean exit
  // (Restore / Discard; restored, it shows as unsaved changes of an
  // untitled document) and discards every left autosave; then saves this
  // window's project there `delayMs` after the last change, only when
  // something changed. A clean exit (the window closes) removes it. A
  // folder that cannot be used means no autosave, said on standard error.
  void startAutosave(const std::filesystem::path& folder, int delayMs = 2000);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool keyPressed(int character);
  void afterEvent();
  void buildMenuBar();
  // The menu's commands.
  void openChosen();
  bool save();
  bool saveAs();
  void openRecent(const QString& path);
  void importMeasuredData();
  void exportMeasuredData();
  // File > Export plot and Export data.
  enum class PlotFileFormat { Png, Png2x, Svg };
  void buildExportMenus();
  void exportPlot(ExportedPlot plot, PlotFileFormat format, const QString& stem);
  void exportTable(DataTable table, const QString& suggestion);
  void exportBranches();
  void exportFitReport(FitReportFormat format);
  // Asks where to write (a name without a suffix gets `suffix`) and writes
  // there; a write that fails says "Nothing was exported." and why.
  void exportTo(const QString& caption, const QString& suggestion, const QString& filter,
                const QString& suffix, const std::function<void(const std::filesystem::path&)>& write);
  // Asked before the document goes: true to go on (saved or discarded).
  bool maySetAsideChanges();
  // After anything that may have changed an input: the unsaved mark.
  void documentChanged();
  std::string currentProjectText() const;
  void fillRecentMenu();
  void showFileError(const QString& what, const std::exception& error);
  // A project read from a file into the window, then Enter.
  void showProject(const Project& project);
  void offerLeftAutosave(const std::filesystem::path& folder);
  void autosaveNow();

  FormEvents events_;
  QScrollArea* scrollArea_ = nullptr;
  CanvasView* view_ = nullptr;
  ControlWidgets widgets_;
  std::unique_ptr<FormBinding> binding_;
  std::unique_ptr<ProgressDialogMonitor> progress_;
  FitDialog* fitDialog_ = nullptr;
  MapScale* mapScale_ = nullptr;

  QMenu* fileMenu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  // The separator that closes each group of the File menu.
  QAction* groupEnd_[3] = {};
  std::unique_ptr<FilePrompts> prompts_;
  std::unique_ptr<RecentFiles> recent_;
  QString projectFile_;
  // The project text as last saved or opened (the start-up state while untitled).
  std::string savedText_;
  bool unsavedChanges_ = false;

  std::unique_ptr<AutosaveSession> autosave_;
  QTimer* autosaveTimer_ = nullptr;
  // The project text of the latest autosave (the start-up state before the first).
  std::string autosavedText_;
};

// "BLS phonons data simulator - single layer/substrate - pure sagittal motions
// only - " followed by the authorship line.
QString WindowCaption();

// The title: the document's file name ("untitled" before the first save),
// the unsaved-changes mark placeholder "[*]", then the caption.
QString WindowTitle(const QString& projectFile);

}  // namespace bls
