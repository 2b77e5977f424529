// The window's File menu offscreen: project files, the unsaved mark and the
// close question, the recent files, measured data as CSV. The questions are
// answered by a fake instead of dialogs.
#include <sys/resource.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "form/Catalogue.h"
#include "form/MeasuredTable.h"
#include "window/FilePrompts.h"
#include "window/KomunikatBorlandC.h"
#include "window/RadioGroupBox.h"
#include "window/TForm1.h"

using namespace bls;

namespace {

// The window's fixed caption. Each title check expects the file name, the [*] mark and then this
// text.
const QString kCaption = QStringLiteral(
    "BLS phonons data simulator - single layer/substrate - pure sagittal motions only - MURAXO ver. 1.0_SL");

// Answers the window's questions from queues and records what was asked.
struct FakePrompts : FilePrompts {
  // One queue serves both file dialogs. An empty queue answers with an empty name.
  std::deque<QString> fileNames;  // for open and save alike
  std::deque<Unsaved> unsavedAnswers;
  std::deque<LeftWork> restoreAnswers;
  // Every question in the order asked: dialog captions, "unsaved <name>" and "restore". Tests
  // compare it to learn whether and what was asked.
  std::vector<QString> asked;

  QString openFileName(QWidget*, const QString& caption, const QString&) override { return next(caption); }
  QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&) override {
    return next(caption);
  }
  Unsaved askUnsaved(QWidget*, const QString& name) override {
    asked.push_back(QStringLiteral("unsaved ") + name);
    // With no queued answer, the unsaved-changes question is answered with Cancel.
    if (unsavedAnswers.empty()) return Unsaved::Cancel;
    const Unsaved answer = unsavedAnswers.front();
    unsavedAnswers.pop_front();
    return answer;
  }
  LeftWork askRestore(QWidget*, const QString&) override {
    asked.push_back(QStringLiteral("restore"));
    // With no queued answer, left work is discarded.
    if (restoreAnswers.empty()) return LeftWork::Discard;
    const LeftWork answer = restoreAnswers.front();
    restoreAnswers.pop_front();
    return answer;
  }
  // Records the caption first, so even an unanswered dialog shows up in asked.
  QString next(const QString& caption) {
    asked.push_back(caption);
    if (fileNames.empty()) return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
  }
};

// A window whose questions go to a fake.
struct Window {
  TForm1 form;
  // Points at the fake that the form owns after setPrompts; it lives as long as form.
  FakePrompts* prompts = nullptr;
  Window() {
    auto fake = std::make_unique<FakePrompts>();
    prompts = fake.get();
    form.setPrompts(std::move(fake));
    form.events().setThreadCount(1);
  }
  template <typename W>
  W* find(const char* name) {
    // Looks up the child by object name, such as "Edit4"; null when no child has that name.
    return form.findChild<W*>(QString::fromLatin1(name));
  }
  // A File menu entry by its text without the accelerator mark.
  QAction* entry(const QString& text) {
    for (QAction* action : form.fileMenu()->actions()) {
      // Menu texts carry '&' accelerator marks, so "&Save" matches "Save".
      if (action->text().remove(QLatin1Char('&')) == text) return action;
    }
    return nullptr;
  }
  void choose(const QString& text) {
    QAction* action = entry(text);
    // QVERIFY2 returns only from this helper, so the calling test goes on after a missing entry.
    QVERIFY2(action != nullptr, qPrintable(text));
    action->trigger();
  }
  void type(const char* edit, const QString& text) {
    auto* line = find<QLineEdit>(edit);
    // Focus and select all, so the typed keys replace the whole text through real key events.
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
  }
};

// Only the first 10 bytes are compared, the 80-bit value. The rest of the storage is padding that
// copies need not keep.
bool SameBits(TFloat a, TFloat b) { return std::memcmp(&a, &b, 10) == 0; }

// Every field of the model (extended values only), bit for bit.
bool SameModel(const Model& a, const Model& b) {
  // The model is read as a flat array of extended values; the assert stops a build whose size is
  // not a multiple of one.
  static_assert(sizeof(Model) % sizeof(TFloat) == 0);
  TFloat x[sizeof(Model) / sizeof(TFloat)];
  TFloat y[sizeof(Model) / sizeof(TFloat)];
  // memcpy moves the bytes into TFloat arrays, so each slot is read as a value and not through the
  // struct.
  std::memcpy(static_cast<void*>(x), &a, sizeof(Model));
  std::memcpy(static_cast<void*>(y), &b, sizeof(Model));
  for (std::size_t i = 0; i < std::size(x); ++i) {
    if (!SameBits(x[i], y[i])) return false;
  }
  return true;
}

// What each widget shows, one line per control.
QStringList WidgetStates(Window& w) {
  QStringList states;
  // One line per catalogue control, in catalogue order. Two lists are equal only when every
  // control shows the same.
  for (const ControlEntry& entry : Catalogue()) {
    QWidget* widget = w.form.control(entry.id);
    QString state = QString::fromLatin1(ControlName(entry.id)) + QLatin1Char(' ');
    // The cast follows the control's kind. Kinds not listed give the name alone.
    switch (KindOf(entry.id)) {
      case ControlKind::Edit:
      case ControlKind::MaskEdit:
        state += static_cast<QLineEdit*>(widget)->text();
        break;
      case ControlKind::CheckBox:
        state += static_cast<QCheckBox*>(widget)->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        break;
      case ControlKind::RadioGroup:
        state += QString::number(static_cast<RadioGroupBox*>(widget)->itemIndex());
        break;
      // Scroll bars and track bars are both QAbstractSlider, so one cast reads either position.
      case ControlKind::ScrollBar:
      case ControlKind::TrackBar:
        state += QString::number(static_cast<QAbstractSlider*>(widget)->value());
        break;
      default:
        break;
    }
    states << state;
  }
  return states;
}

// Whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

class FilesTest : public QObject {
  Q_OBJECT

 private:
  // Temporary home for settings, state and the working folder, removed with the test object.
  QTemporaryDir home_;
  QString folder_;
  // Texts of the message boxes shown during the current test; init empties it.
  std::vector<QString> boxes_;
  // The box handler in place before init, put back by cleanup.
  ModalMessageBox previousBox_;

  QString path(const char* name) const { return folder_ + QLatin1Char('/') + QLatin1String(name); }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // Settings and state in a scratch home; the det_g scan writes test.txt
    // into the working directory.
    qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home_.path() + QStringLiteral("/state")).toLocal8Bit());
    // The working folder is also the current directory, so path() names where files written to the
    // current directory land.
    folder_ = home_.path() + QStringLiteral("/work");
    QVERIFY(QDir().mkpath(folder_));
    QVERIFY(QDir::setCurrent(folder_));
  }
  void init() {
    boxes_.clear();
    // Each message box is recorded instead of shown and answered with Ok. Tests run without
    // dialogs and can check what was said.
    previousBox_ = SetModalMessageBox([this](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text);
      return int(QMessageBox::Ok);
    });
  }
  void cleanup() { SetModalMessageBox(std::move(previousBox_)); }

  void titleShowsTheFileAndTheUnsavedMark() {
    Window w;
    // A fresh window is untitled and unmodified.
    QCOMPARE(w.form.windowTitle(), QStringLiteral("untitled[*] - ") + kCaption);
    QVERIFY(!w.form.isWindowModified());

    w.type("Edit4", QStringLiteral("633"));
    QVERIFY(w.form.isWindowModified());
    w.type("Edit4", QStringLiteral("532"));  // back to what it was: nothing to save
    QVERIFY(!w.form.isWindowModified());
    w.type("Edit4", QStringLiteral("633"));

    w.prompts->fileNames = {path("title")};  // the suffix comes with the save
    w.choose(QStringLiteral("Save"));
    // The title takes the saved name with its suffix, the mark clears, and the file becomes the
    // first recent file.
    QCOMPARE(w.form.windowTitle(), QStringLiteral("title.json[*] - ") + kCaption);
    QVERIFY(!w.form.isWindowModified());
    QVERIFY(QFileInfo::exists(path("title.json")));
    QCOMPARE(w.form.recentFiles().front(), path("title.json").toStdString());

    // A check box runs an event: the mark follows it too.
    QTest::mouseClick(w.find<QCheckBox>("CheckBox24"), Qt::LeftButton);
    QVERIFY(w.form.isWindowModified());
    // No message box came up anywhere on the way.
    QVERIFY(boxes_.empty());
  }

  void shortcutsOfTheFileMenu_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("keys");
    // Each row pairs an entry text, without '&', with the key sequence its shortcut must equal.
    QTest::newRow("Open") << QStringLiteral("Open...") << QStringLiteral("Ctrl+O");
    QTest::newRow("Save") << QStringLiteral("Save") << QStringLiteral("Ctrl+S");
    QTest::newRow("Save As") << QStringLiteral("Save As...") << QStringLiteral("Ctrl+Shift+S");
    QTest::newRow("Exit") << QStringLiteral("Exit") << QStringLiteral("Ctrl+Q");
  }
  void shortcutsOfTheFileMenu() {
    QFETCH(QString, entry);
    QFETCH(QString, keys);
    Window w;
    QAction* action = w.entry(entry);
    QVERIFY(action != nullptr);
    QCOMPARE(action->shortcut(), QKeySequence(keys));
  }

  // Type, take, slide, lock, make the slid constants the starting values,
  // pick, draw; save; change all of it; open: the window is what it was.
  void openBringsBackEveryControlModelValueAndPixel() {
    Window w;
    // Shown and waited for, so the window is on screen before the clicks and drags.
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.type("Edit174", QStringLiteral("512.5"));
    w.type("Edit165", QStringLiteral("433.3"));
    w.type("Edit60", QStringLiteral("80"));
    w.type("Edit61", QStringLiteral("13.1"));
    w.type("Edit62", QStringLiteral("0.25"));
    QTest::mouseClick(w.find<QCheckBox>("CheckBox16"), Qt::LeftButton);
    QTest::mouseClick(w.find<QPushButton>("Button5"), Qt::LeftButton);
    w.find<QScrollBar>("ScrollBar5")->setValue(-333);
    w.find<QScrollBar>("ScrollBar9")->setValue(77);
    QTest::mouseClick(w.find<QCheckBox>("CheckBox10"), Qt::LeftButton);
    w.find<QScrollBar>("ScrollBar10")->setValue(41);
    QTest::mouseClick(w.find<QPushButton>("Button8"), Qt::LeftButton);  // non-round starting values
    w.find<QScrollBar>("ScrollBar6")->setValue(123);
    QTest::mouseClick(w.find<RadioGroupBox>("RadioGroup3")->item(9), Qt::LeftButton);
    w.type("Edit4", QStringLiteral("514.5"));  // typed, not taken
    QTest::keyClick(w.find<QLineEdit>("Edit4"), Qt::Key_Return);
    QVERIFY(boxes_.empty());

    // Widget texts, model and canvas pixels captured before the save are the yardstick after
    // reopening.
    const QStringList widgets = WidgetStates(w);
    const Model model = w.form.events().workspace().model;
    const auto pixels = w.form.events().workspace().canvas.pixels();
    QVERIFY(w.form.saveProject(path("all.json")));

    // Everything else: other texts, the table taken, sliders moved and recentred.
    w.type("Edit4", QStringLiteral("600"));
    w.type("Edit174", QStringLiteral("300"));
    QTest::mouseClick(w.find<QCheckBox>("CheckBox10"), Qt::LeftButton);
    QTest::mouseClick(w.find<QPushButton>("Button5"), Qt::LeftButton);
    w.find<QScrollBar>("ScrollBar1")->setValue(900);
    QTest::mouseClick(w.find<RadioGroupBox>("RadioGroup3")->item(2), Qt::LeftButton);
    QTest::keyClick(w.find<QLineEdit>("Edit4"), Qt::Key_Return);
    // All three must differ before the open, or the equal checks after it would prove nothing.
    QVERIFY(WidgetStates(w) != widgets);
    QVERIFY(!SameModel(w.form.events().workspace().model, model));
    QVERIFY(w.form.isWindowModified());

    // Open first asks about the unsaved changes, answered with Discard; the file dialog then gives
    // all.json.
    w.prompts->unsavedAnswers = {FilePrompts::Unsaved::Discard};
    w.prompts->fileNames = {path("all.json")};
    w.choose(QStringLiteral("Open..."));
    // The first question names the document's current file.
    QCOMPARE(w.prompts->asked.front(), QStringLiteral("unsaved all.json"));

    QCOMPARE(WidgetStates(w), widgets);
    QVERIFY(SameModel(w.form.events().workspace().model, model));
    // The pixels are compared whole, so any difference in the drawing fails.
    QVERIFY(w.form.events().workspace().canvas.pixels() == pixels);
    QVERIFY(!w.form.isWindowModified());
    QVERIFY(boxes_.empty());
  }

  void aBadFileNamesFileLineAndFieldAndChangesNothing() {
    Window w;
    QVERIFY(w.form.saveProject(path("good.json")));
    std::string text = ReadAll(path("good.json"));
    // The saved text holds Edit4 as a string. Replacing it with a bare number keeps the JSON valid
    // but gives the field the wrong type.
    const std::string edit4 = "\"Edit4\": \"532\"";
    const std::size_t at = text.find(edit4);
    QVERIFY(at != std::string::npos);
    const int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    text.replace(at, edit4.size(), "\"Edit4\": 532");
    // The temporary stream is flushed and closed at the end of the statement, before the open
    // reads the file.
    std::ofstream(path("bad.json").toStdString(), std::ios::binary) << text;

    w.type("Edit4", QStringLiteral("633"));
    const QStringList widgets = WidgetStates(w);
    const Model model = w.form.events().workspace().model;
    // Canvas revision taken before the open, to check afterwards that it has not moved.
    const auto revision = w.form.events().workspace().canvas.revision();
    w.prompts->unsavedAnswers = {FilePrompts::Unsaved::Discard};
    w.prompts->fileNames = {path("bad.json")};
    w.choose(QStringLiteral("Open..."));

    // Exactly one box, giving the file as path:line: and naming the field.
    QCOMPARE(boxes_.size(), std::size_t(1));
    QVERIFY2(boxes_[0].contains(path("bad.json") + QStringLiteral(":%1:").arg(line)), qPrintable(boxes_[0]));
    QVERIFY2(boxes_[0].contains(QStringLiteral("Edit4")), qPrintable(boxes_[0]));
    QCOMPARE(WidgetStates(w), widgets);
    QVERIFY(SameModel(w.form.events().workspace().model, model));
    QCOMPARE(w.form.events().workspace().canvas.revision(), revision);
    // Still good.json and still modified: the failed open left the document as it was.
    QCOMPARE(w.form.windowTitle(), QStringLiteral("good.json[*] - ") + kCaption);
    QVERIFY(w.form.isWindowModified());
  }

  void aFailedSaveLeavesTheOldFileAndTheDocument() {
    Window w;
    QVERIFY(w.form.saveProject(path("kept.json")));
    const std::string old = ReadAll(path("kept.json"));
    w.type("Edit4", QStringLiteral("633"));
    // A file size limit below the project's size: the write fails with
    // EFBIG, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The current limit is kept so it can be put back right after the save.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &lowered);
    // A name is queued in case Save asks for one.
    w.prompts->fileNames = {path("kept.json")};
    w.choose(QStringLiteral("Save"));
    // Restored before any check, since a failing QCOMPARE returns and would leave the limit
    // lowered for the tests after it.
    setrlimit(RLIMIT_FSIZE, &saved);

    // The old file is unchanged byte for byte.
    QCOMPARE(ReadAll(path("kept.json")), old);
    QCOMPARE(boxes_.size(), std::size_t(1));
    QVERIFY2(boxes_[0].contains(path("kept.json")), qPrintable(boxes_[0]));
    QVERIFY(w.form.isWindowModified());
    // No hidden file named after kept.json is left in the folder.
    QCOMPARE(QDir(folder_).entryList(QStringList{QStringLiteral(".kept*")}, QDir::Hidden | QDir::Files),
             QStringList());
  }

  // The close question: only with unsaved changes, and its answers.
  void closingAsksAboutUnsavedChanges_data() {
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // -1 queues no answer; with nothing changed, no question may come.
    QTest::newRow("nothing changed") << false << -1 << true << false;
    QTest::newRow("Cancel") << true << int(FilePrompts::Unsaved::Cancel) << false << false;
    QTest::newRow("Discard") << true << int(FilePrompts::Unsaved::Discard) << true << false;
    QTest::newRow("Save") << true << int(FilePrompts::Unsaved::Save) << true << true;
  }
  void closingAsksAboutUnsavedChanges() {
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    QFile::remove(path("closing.json"));
    Window w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    if (change) w.type("Edit4", QStringLiteral("633"));
    // Unsaved(answer) turns the int column back into the enum.
    if (answer >= 0) w.prompts->unsavedAnswers = {FilePrompts::Unsaved(answer)};
    w.prompts->fileNames = {path("closing.json")};                      // untitled: Save asks for a name
    QTest::mouseClick(w.find<QPushButton>("Button2"), Qt::LeftButton);  // "Exit"

    // Only a cancelled close leaves the window visible.
    QCOMPARE(w.form.isVisible(), !closed);
    // Questions come exactly when something changed.
    QCOMPARE(w.prompts->asked.empty(), !change);
    QCOMPARE(QFileInfo::exists(path("closing.json")), saved);
    // The saved file holds the typed value as a string.
    if (saved) QVERIFY(ReadAll(path("closing.json")).find("\"Edit4\": \"633\"") != std::string::npos);
  }

  void importOfTheDefaultTablesExportGivesTheDefaults() {
    Window fresh;
    const QStringList defaults = WidgetStates(fresh);
    // A bare name; the check below shows the export adds ".csv".
    fresh.prompts->fileNames = {path("table")};
    fresh.choose(QStringLiteral("Export measured data..."));
    QVERIFY(QFileInfo::exists(path("table.csv")));
    // The first line is the CSV header.
    QVERIFY(ReadAll(path("table.csv")).starts_with("angle_deg,mode,frequency_ghz,uncertainty_ghz"));

    Window w;
    // Every cell and include box of the table changed.
    int n = 0;
    for (int k = 0; k < kTableColumns; ++k) {
      const TableColumnControls& column = TableColumnControlsOf(k);
      w.type(ControlName(column.angle), QString::number(++n));
      for (const ControlId cell : column.cells) w.type(ControlName(cell), QString::number(++n));
      auto* include = static_cast<QCheckBox*>(w.form.control(column.include));
      // Include boxes are clicked only when off, so each ends up checked.
      if (!include->isChecked()) QTest::mouseClick(include, Qt::LeftButton);
    }
    QVERIFY(WidgetStates(w) != defaults);
    w.prompts->fileNames = {path("table.csv")};
    w.choose(QStringLiteral("Import measured data..."));
    // The import brings back every cell and include box a fresh window shows.
    QCOMPARE(WidgetStates(w), defaults);
    QVERIFY(boxes_.empty());
  }

  // Typed values reach the autosave once the user pauses, and only then.
  void autosaveFollowsChangesAfterAPause() {
    const QString state = home_.path() + QStringLiteral("/autosave-pause");
    Window w;
    // Autosave goes into its own state folder with a short delay, so the test waits little.
    w.form.startAutosave(state.toStdString(), 50);
    QVERIFY(w.prompts->asked.empty());  // nothing left to offer
    const auto autosaves = [&] {
      return QDir(state).entryList(QStringList{QStringLiteral("autosave-*.json")}, QDir::Files);
    };
    // 150 ms with nothing changed: no file may appear.
    QTest::qWait(150);
    QCOMPARE(autosaves().size(), qsizetype(0));  // nothing changed, nothing written

    w.type("Edit2", QStringLiteral("9.87"));
    QCOMPARE(autosaves().size(), qsizetype(0));  // not at once
    // QTRY_COMPARE polls until one file appears or its timeout passes.
    QTRY_COMPARE(autosaves().size(), qsizetype(1));
    const QString file = state + QLatin1Char('/') + autosaves().front();
    // The autosave holds the value typed in Edit2.
    QVERIFY(ReadAll(file).find("\"Edit2\": \"9.87\"") != std::string::npos);

    // A clean exit takes it away.
    w.form.show();
    // Close asks about the unsaved changes; Discard lets it finish.
    w.prompts->unsavedAnswers = {FilePrompts::Unsaved::Discard};
    w.form.close();
    // The folder is empty afterwards: the autosave went with the clean exit.
    QCOMPARE(QDir(state).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
  }

  // What a window autosaved and left without a clean exit (its autosave
  // without a running session: the file copied into another state folder)
  // is offered at the next start; Restore brings the typed values back,
  // Discard does not; either way it is offered once.
  void leftWorkIsOfferedAndRestored_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("Restore") << true;
    QTest::newRow("Discard") << false;
  }
  void leftWorkIsOfferedAndRestored() {
    QFETCH(bool, restore);
    // Separate folders per row, so the Restore and Discard rows never see each other's files.
    const QString running = home_.path() + QStringLiteral("/running-") + QString::number(restore);
    const QString crashed = home_.path() + QStringLiteral("/crashed-") + QString::number(restore);
    QStringList widgets;
    Model model;
    {
      Window w;
      w.form.startAutosave(running.toStdString(), 10);
      w.type("Edit2", QStringLiteral("9.87"));
      QTest::mouseClick(w.find<QCheckBox>("CheckBox21"), Qt::LeftButton);
      w.find<QScrollBar>("ScrollBar9")->setValue(-120);
      // Return in the edit after the other changes, so all of them are in the state captured next.
      QTest::keyClick(w.find<QLineEdit>("Edit2"), Qt::Key_Return);
      widgets = WidgetStates(w);
      model = w.form.events().workspace().model;
      // Waits until the first autosave exists before it is copied.
      QTRY_VERIFY(!QDir(running).entryList(QStringList{QStringLiteral("autosave-*.json")}).isEmpty());
      QTest::qWait(50);
      const QString name = QDir(running).entryList(QStringList{QStringLiteral("autosave-*.json")}).front();
      QVERIFY(QDir().mkpath(crashed));
      QVERIFY(QFile::copy(running + QLatin1Char('/') + name, crashed + QLatin1Char('/') + name));
    }
    // A window with no changes, the yardstick for what Discard must leave.
    const Window fresh;
    Window w;
    w.prompts->restoreAnswers = {restore ? FilePrompts::LeftWork::Restore : FilePrompts::LeftWork::Discard};
    w.form.startAutosave(crashed.toStdString(), 10);
    // Only the restore question was asked, and once.
    QCOMPARE(w.prompts->asked, std::vector<QString>{QStringLiteral("restore")});
    if (restore) {
      QCOMPARE(WidgetStates(w), widgets);
      QVERIFY(SameModel(w.form.events().workspace().model, model));
      QVERIFY(w.form.isWindowModified());
      // Restored work stays untitled and modified: it is not tied to a file.
      QCOMPARE(w.form.windowTitle(), QStringLiteral("untitled[*] - ") + kCaption);
    } else {
      // const_cast because WidgetStates takes a non-const Window; it only reads the controls.
      QCOMPARE(WidgetStates(w), WidgetStates(const_cast<Window&>(fresh)));
      QVERIFY(!w.form.isWindowModified());
    }
    // Offered once.
    Window again;
    again.form.startAutosave(crashed.toStdString(), 10);
    // The second start in the same folder asks nothing.
    QVERIFY(again.prompts->asked.empty());
  }

  // The command line's scan against the window's: the same inputs typed and
  // clicked, the "det_g" button, the file it wrote.
  void commandLineScanPrintsWhatTheWindowWrites() {
    Window w;
    w.type("Edit180", QStringLiteral("3500"));
    w.type("Edit181", QStringLiteral("6200.5"));
    w.type("Edit179", QStringLiteral("12.5"));
    w.type("Edit4", QStringLiteral("514.5"));
    QTest::mouseClick(w.find<RadioGroupBox>("RadioGroup3")->item(6), Qt::LeftButton);
    // Button7 is the det_g scan, which writes test.txt into the working folder.
    QTest::mouseClick(w.find<QPushButton>("Button7"), Qt::LeftButton);
    const std::string written = ReadAll(path("test.txt"));
    QVERIFY(written.size() > 1000);
    // Removed so the last check shows that the command line writes no file.
    QVERIFY(QFile::remove(path("test.txt")));

    std::ostringstream out, err;
    // The same inputs as --control name=value pairs. RadioGroup3=6 is the item index clicked
    // above.
    const int status =
        cli::RunCli({"scan", "--control", "Edit180=3500", "--control", "Edit181=6200.5", "--control",
                     "Edit179=12.5", "--control", "Edit4=514.5", "--control", "RadioGroup3=6"},
                    out, err);
    QCOMPARE(status, 0);
    QCOMPARE(err.str(), std::string());
    // Standard output must equal the window's file byte for byte.
    QVERIFY(out.str() == written);
    QVERIFY(!QFileInfo::exists(path("test.txt")));
  }

  void recentFilesKeepEightAndDropMissingOnes() {
    std::vector<std::string> expected;
    {
      Window w;
      // Nine saves, each inserted at the front of expected, so it ends with r8 first.
      for (int i = 0; i < 9; ++i) {
        const QString name = path("r") + QString::number(i) + QStringLiteral(".json");
        QVERIFY(w.form.saveProject(name));
        expected.insert(expected.begin(), name.toStdString());
      }
    }
    expected.resize(8);  // r8 ... r1: the latest first
    Window w;            // read back from the settings folder
    QCOMPARE(w.form.recentFiles(), expected);

    // r5 is removed from disk to see how a missing entry is handled.
    QFile::remove(path("r5.json"));
    QMenu* recent = w.entry(QStringLiteral("Open Recent"))->menu();
    QVERIFY(recent != nullptr);
    // aboutToShow is emitted by hand to build the entries without opening the menu.
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), qsizetype(8));
    recent->actions().at(3)->trigger();  // r5, gone
    // One box for the missing file, and its entry drops out of the list.
    QCOMPARE(boxes_.size(), std::size_t(1));
    expected.erase(expected.begin() + 3);
    QCOMPARE(w.form.recentFiles(), expected);

    // Index 6 counts in the eight entries built at aboutToShow: r8, r7, r6, r5, r4, r3, r2.
    recent->actions().at(6)->trigger();  // r2 opens and comes first
    QCOMPARE(w.form.windowTitle(), QStringLiteral("r2.json[*] - ") + kCaption);
    QCOMPARE(w.form.recentFiles().front(), path("r2.json").toStdString());
  }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init and cleanup
// around each.
QTEST_MAIN(FilesTest)
#include "FilesTest.moc"
