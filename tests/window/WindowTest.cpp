// The main window offscreen: controls built from the catalogue, the canvas on
// screen, user actions reaching the event table, key preview and the boxes.
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "form/Catalogue.h"
#include "numeric/AlgeLin.h"
#include "numeric/Faults.h"
#include "plotting/PlotFrames.h"
#include "window/KomunikatBorlandC.h"
#include "window/ProgressDialog.h"
#include "window/RadioGroupBox.h"
#include "window/TForm1.h"

using namespace bls;

namespace {

// One message box as the recording hook in init receives it: icon, caption and text. Tests count
// and inspect these, and no real dialog opens.
struct Box {
  QMessageBox::Icon icon;
  QString caption;
  QString text;
};

// One handler call as the event observer reports it. depth 1 is a handler raised straight by a
// user action. depth 2 is one raised inside another, as ScrollBar5Change is inside Button5Click.
struct HandlerRun {
  std::string name;
  int depth;
  // Equality on both fields lets QCOMPARE check a whole vector of runs, in order.
  bool operator==(const HandlerRun& other) const { return name == other.name && depth == other.depth; }
};

// Looks a child up by object name and type, and returns null when no child matches both.
template <typename W>
W* Find(const TForm1& window, const char* name) {
  return window.findChild<W*>(QString::fromLatin1(name));
}

// Pixels of the plot area inside its bevel that are not the window background.
int DrawnPixels(const QImage& image, const PixelRect& area) {
  // The scan starts one pixel inside each edge, so the bevel on the area's border is not counted.
  // Masking drops the alpha byte, so only the RGB value is compared with clSilver. For example, an
  // area 10 wide is scanned from left+1 to left+8, which is eight columns.
  int drawn = 0;
  for (int y = area.top + 1; y < area.top + area.height - 1; ++y)
    for (int x = area.left + 1; x < area.left + area.width - 1; ++x)
      if ((image.pixel(x, y) & 0xFFFFFFu) != clSilver) ++drawn;
  return drawn;
}

}  // namespace

// QtTest runs init before and cleanup after every private slot. So each test starts with an empty
// boxes_ and the recording hook installed.
class WindowTest : public QObject {
  Q_OBJECT

 private:
  std::vector<Box> boxes_;
  // Holds the hook that SetModalMessageBox returned in init, so cleanup can put it back.
  ModalMessageBox previousBox_;

  // A shown window whose handler runs are recorded.
  struct Shown {
    TForm1 window;
    std::vector<HandlerRun> runs;
    // The observer is installed before show, so any handler run while showing is recorded as well.
    Shown() {
      window.events().setEventObserver([this](std::string_view name, int depth) {
        runs.push_back({std::string(name), depth});
      });
      window.show();
    }
    // Grabs the client widget, so pixel coordinates are client coordinates, the same ones the
    // PixelRect areas use.
    QImage client() const { return window.clientArea()->grab().toImage(); }
    // A canvas revision that has not changed means nothing was drawn in between.
    std::uint64_t revision() { return window.events().workspace().canvas.revision(); }
  };

 private slots:
  // Every box is recorded and answered with Ok at once, so no test waits on a modal dialog.
  void init() {
    boxes_.clear();
    previousBox_ =
        SetModalMessageBox([this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
          boxes_.push_back({icon, caption, text});
          return int(QMessageBox::Ok);
        });
  }
  void cleanup() { SetModalMessageBox(std::move(previousBox_)); }

  void startupShowsCreationTextsAndBarePlots() {
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    // The document's name and its unsaved mark, then the caption.
    QCOMPARE(
        shown.window.windowTitle(),
        QStringLiteral("untitled[*] - BLS phonons data simulator - single layer/substrate - pure sagittal "
                       "motions only - MURAXO ver. 1.0_SL"));
    // These are the texts the controls carry at creation, before any event has run.
    QCOMPARE(Find<QLineEdit>(shown.window, "Edit189")->text(), QStringLiteral("496"));
    QCOMPARE(Find<QLineEdit>(shown.window, "MaskEdit13")->text(), QStringLiteral("694.4"));

    const QImage client = shown.client();
    // The client is at least as large as the layout's areas, so every pixel read below lies inside
    // the image.
    QVERIFY(client.width() >= 1019 && client.height() >= 738);
    for (const PixelRect& area : {DispersionArea(), DetGArea(), MapArea()})
      QCOMPARE(DrawnPixels(client, area), 0);
    // The bevels are there, and no frame over them.
    QCOMPARE(client.pixel(DetGArea().left + 5, DetGArea().top) & 0xFFFFFFu, clGray);
    // On the bevel, the top row is gray and the right column is white.
    QCOMPARE(client.pixel(DetGArea().left + DetGArea().width - 1, DetGArea().top + 5) & 0xFFFFFFu, clWhite);
    QVERIFY(boxes_.empty());
  }

  // Return, keypad Enter (which carries KeypadModifier) and Esc should all take the same path.
  void enterAndEscRedrawAndAreConsumed_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  }
  void enterAndEscRedrawAndAreConsumed() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Shown shown;
    auto* edit = Find<QLineEdit>(shown.window, "Edit180");
    edit->setFocus();
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
    QSignalSpy editingFinished(edit, &QLineEdit::editingFinished);
    const QString before = edit->text();

    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Neither signal fired and the text did not change, so the key never reached the edit. The
    // window's key preview took it and ran FormKeyPress at depth 1.
    QCOMPARE(returnPressed.count(), 0);
    QCOMPARE(editingFinished.count(), 0);
    QCOMPARE(edit->text(), before);
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"FormKeyPress", 1}}));
    const QImage client = shown.client();
    QVERIFY(DrawnPixels(client, DetGArea()) > 0);
    QVERIFY(DrawnPixels(client, DispersionArea()) > 0);
    // After the redraw, the pixel that was bevel gray at startup is covered by the frame.
    QCOMPARE(client.pixel(DetGArea().left + 5, DetGArea().top) & 0xFFFFFFu, clBlack);  // the frame
    QVERIFY(boxes_.empty());
  }

  void otherKeysReachTheEditAndRedrawNothing() {
    Shown shown;
    auto* edit = Find<QLineEdit>(shown.window, "Edit180");
    edit->setFocus();
    edit->selectAll();
    // The revision is taken before typing, so the check below shows that typing drew nothing.
    const std::uint64_t revision = shown.revision();

    // selectAll makes the typing replace the old text: "2500" followed by Backspace leaves "250".
    QTest::keyClicks(edit, "2500");
    QTest::keyClick(edit, Qt::Key_Backspace);

    QCOMPARE(edit->text(), QStringLiteral("250"));
    // The Form has the typed text at once, for the next event to read.
    QCOMPARE(shown.window.events().workspace().form.text(ControlId::Edit180), std::string("250"));
    QVERIFY(shown.runs.empty());
    QCOMPARE(shown.revision(), revision);
    QCOMPARE(DrawnPixels(shown.client(), DetGArea()), 0);
  }

  // Each user action runs its handler once, and syncing the widgets from the
  // Form afterwards raises no second event.
  void userActionsRunTheirHandlersOnce() {
    Shown shown;
    TForm1& w = shown.window;
    Form& form = w.events().workspace().form;
    // State written behind the widgets' backs, as an operation would: the
    // widgets show it after the next event without raising its handlers.
    form.setChecked(ControlId::CheckBox25, true);
    form.setPosition(ControlId::ScrollBar1, 2500);
    form.setItemIndex(ControlId::RadioGroup4, 1);

    // Widgets are synced from the Form after this event. The runs hold Button7Click alone, so that
    // sync raised no CheckBox25, ScrollBar1 or RadioGroup4 handler.
    QTest::mouseClick(Find<QPushButton>(w, "Button7"), Qt::LeftButton);
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"Button7Click", 1}}));
    QVERIFY(Find<QCheckBox>(w, "CheckBox25")->isChecked());
    QCOMPARE(Find<QScrollBar>(w, "ScrollBar1")->value(), 2500);
    QCOMPARE(Find<RadioGroupBox>(w, "RadioGroup4")->itemIndex(), 1);
    QVERIFY(!Find<QLineEdit>(w, "MaskEdit41")->text().isEmpty());
    // The widget shows exactly what Button7's handler stored in the Form for MaskEdit41.
    QCOMPARE(Find<QLineEdit>(w, "MaskEdit41")->text().toStdString(), form.text(ControlId::MaskEdit41));
    QVERIFY(DrawnPixels(shown.client(), DetGArea()) > 0);

    // runs is cleared before each action, so each comparison covers that action only.
    shown.runs.clear();
    auto* radio = Find<RadioGroupBox>(w, "RadioGroup3");
    // Items are indexed from zero: the third button gives item index 2 in the Form.
    QTest::mouseClick(radio->item(2), Qt::LeftButton);
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"RadioGroup3Click", 1}}));
    QCOMPARE(form.itemIndex(ControlId::RadioGroup3), 2);

    shown.runs.clear();
    QTest::mouseClick(Find<QCheckBox>(w, "CheckBox26"), Qt::LeftButton);
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"CheckBox26Click", 1}}));
    QVERIFY(form.checked(ControlId::CheckBox26));

    shown.runs.clear();
    // triggerAction moves the slider to its maximum and raises the change handler, as a user
    // action does.
    Find<QSlider>(w, "TrackBar1")->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"TrackBar1Change", 1}}));
    // The handler writes the slider's value into Edit231. The text is compared exactly, including
    // its exponent form.
    QCOMPARE(Find<QLineEdit>(w, "Edit231")->text(), QStringLiteral("1e+03"));

    // A lock box has no handler: it only stores its state.
    shown.runs.clear();
    QTest::mouseClick(Find<QCheckBox>(w, "CheckBox24"), Qt::LeftButton);
    QVERIFY(shown.runs.empty());
    QVERIFY(form.checked(ControlId::CheckBox24));
    QVERIFY(boxes_.empty());
  }

  void handySliderMoveAndRecentringFromCode() {
    Shown shown;
    TForm1& w = shown.window;
    auto* slider = Find<QScrollBar>(w, "ScrollBar5");
    auto* modified = Find<QLineEdit>(w, "Edit189");
    QVERIFY(!w.events().workspace().form.checked(ControlId::CheckBox23));  // its lock is clear

    // A value set from code still raises the handler. It runs at depth 1 because no other handler
    // is running.
    slider->setValue(200);
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"ScrollBar5Change", 1}}));
    QCOMPARE(w.events().workspace().form.position(ControlId::ScrollBar5), 200);
    // Edit189 starts at "496", as the startup test shows, and the move changes it.
    QVERIFY(modified->text() != QStringLiteral("496"));
    QVERIFY(DrawnPixels(shown.client(), DetGArea()) > 0);

    shown.runs.clear();
    QTest::mouseClick(Find<QPushButton>(w, "Button5"), Qt::LeftButton);
    // Button5 sets the slider back to 0. That raises ScrollBar5Change nested at depth 2, and
    // Edit189 returns to its starting "496".
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"Button5Click", 1}, {"ScrollBar5Change", 2}}));
    QCOMPARE(slider->value(), 0);
    QCOMPARE(modified->text(), QStringLiteral("496"));
  }

  void faultShowsOneBoxAndTheWindowKeepsWorking() {
    Shown shown;
    auto* laserLine = Find<QLineEdit>(shown.window, "Edit4");
    laserLine->setFocus();
    laserLine->selectAll();
    // A zero laser line ends the event with exactly one critical box, captioned "Muraxo" and
    // carrying kDivisionByZeroText.
    QTest::keyClicks(laserLine, "0");
    QTest::keyClick(laserLine, Qt::Key_Return);

    QCOMPARE(boxes_.size(), std::size_t(1));
    QCOMPARE(boxes_[0].caption, QStringLiteral("Muraxo"));
    QCOMPARE(boxes_[0].text, QString::fromLatin1(kDivisionByZeroText));
    QCOMPARE(boxes_[0].icon, QMessageBox::Critical);

    // A valid value afterwards adds no box. FormKeyPress runs and the plot draws, so the window
    // still handles events after the fault.
    laserLine->selectAll();
    QTest::keyClicks(laserLine, "532");
    shown.runs.clear();
    QTest::keyClick(laserLine, Qt::Key_Return);
    QCOMPARE(boxes_.size(), std::size_t(1));
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"FormKeyPress", 1}}));
    QVERIFY(DrawnPixels(shown.client(), DetGArea()) > 0);
  }

  // The window keeps what it drew when the platform repaints it.
  void platformRepaintKeepsTheDrawings() {
    Shown shown;
    QTest::keyClick(Find<QLineEdit>(shown.window, "Edit180"), Qt::Key_Return);
    const QImage drawn = shown.client();
    // Hiding, resizing and showing again forces a fresh expose. An equal grab means the earlier
    // drawing survives the repaint.
    shown.window.hide();
    shown.window.resize(700, 500);
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QCOMPARE(shown.client(), drawn);
  }

  // For every catalogue entry: exactly one widget has its name, its top-left mapped into the
  // client matches ClientRectOf, its size matches, and it is visible relative to the client.
  void everyControlOnceAtItsPlace() {
    TForm1 window;
    QWidget* client = window.clientArea();
    for (const ControlEntry& entry : Catalogue()) {
      const QString name = QString::fromLatin1(ControlName(entry.id));
      const QList<QWidget*> found = window.findChildren<QWidget*>(name);
      QVERIFY2(found.size() == 1, qPrintable(name));
      const ClientRect rect = ClientRectOf(entry.id);
      QCOMPARE(found[0]->mapTo(client, QPoint(0, 0)), QPoint(rect.left, rect.top));
      QCOMPARE(found[0]->size(), QSize(rect.width, rect.height));
      QVERIFY2(found[0]->isVisibleTo(client), qPrintable(name));
    }
  }

  void slidersAndRadioGroupsAsTheCatalogueSays() {
    TForm1 window;
    for (const ControlEntry& entry : Catalogue()) {
      const QString name = QString::fromLatin1(ControlName(entry.id));
      // Sliders are checked for range and orientation, and radio groups for item count, index and
      // caption. Any other widget kind is skipped.
      if (auto* slider = window.findChild<QAbstractSlider*>(name)) {
        QCOMPARE(slider->minimum(), entry.minimum);
        QCOMPARE(slider->maximum(), entry.maximum);
        QCOMPARE(slider->orientation(),
                 entry.orientation == Orientation::Vertical ? Qt::Vertical : Qt::Horizontal);
      } else if (auto* group = window.findChild<RadioGroupBox*>(name)) {
        QCOMPARE(group->itemCount(), int(entry.items.size()));
        QCOMPARE(group->itemIndex(), entry.itemIndex);
        QCOMPARE(group->caption().toStdString(), entry.text);
      }
    }
    // Items fill a column before the next: "S", "L" | "M", "XL".
    auto* resolution = Find<RadioGroupBox>(window, "RadioGroup5");
    // The window is shown first, so the layout has placed the items before their positions are
    // read.
    window.show();
    // Items 0 and 1 share a column. Item 2 starts the next column, level with item 0.
    QCOMPARE(resolution->item(1)->x(), resolution->item(0)->x());
    QVERIFY(resolution->item(2)->x() > resolution->item(1)->x());
    QCOMPARE(resolution->item(2)->y(), resolution->item(0)->y());
  }

  // Upright, the track bar's 1 and the Handy Mode sliders' -750 are at the
  // top: from the middle, a click above the thumb moves towards them.
  void uprightSlidersHaveTheirMinimumAtTheTop() {
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    for (const char* name : {"TrackBar1", "ScrollBar5"}) {
      auto* slider = Find<QAbstractSlider>(shown.window, name);
      slider->setValue((slider->minimum() + slider->maximum()) / 2);
      const int before = slider->value();
      // With the thumb at mid-range, a click 30 pixels from the top, centred across the slider,
      // lands above the thumb. The value can only drop if the minimum is at the top.
      QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, 30));
      QVERIFY2(slider->value() < before, name);
    }
  }

  // A long operation shows its progress dialog (at once here); its Cancel
  // button or Esc stops the operation, which ends the event without a box.
  // Esc goes to the dialog, not to the window's key preview.
  void longOperationShowsProgressAndCancels_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc") << true;
  }
  void longOperationShowsProgressAndCancels() {
    QFETCH(bool, escape);
    Shown shown;
    TForm1& w = shown.window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A zero show delay makes the dialog appear as soon as the operation starts.
    w.progress().setShowDelay(std::chrono::milliseconds(0));
    w.events().workspace().form.setItemIndex(ControlId::RadioGroup5, 1);  // "L": ten reports

    bool dialogSeen = false;
    bool modal = false;
    QString labelsDuringMap;
    // The timer fires inside the operation's own event processing. dialogSeen makes the body act
    // only once, on the first poll that finds the dialog visible.
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QProgressDialog* dialog = w.progress().dialog();
      if (dialog == nullptr || !dialog->isVisible() || dialogSeen) return;
      dialogSeen = true;
      // The progress dialog must be the active modal widget while the operation runs.
      modal = QApplication::activeModalWidget() == dialog;
      // The window shows what the map wrote so far, and takes no other input.
      labelsDuringMap = Find<QLineEdit>(w, "Edit224")->text();
      // Button7 is clicked while the dialog is modal. Since runs ends up holding Button6Click
      // alone, this click raised no handler.
      QTest::mouseClick(Find<QPushButton>(w, "Button7"), Qt::LeftButton);
      if (escape) {
        QTest::keyClick(dialog, Qt::Key_Escape);
      } else {
        // The first QPushButton child of the dialog is clicked as its Cancel button.
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
      }
    });
    poll.start();
    // This click returns only after the operation has ended, so the poll is stopped after it.
    QTest::mouseClick(Find<QPushButton>(w, "Button6"), Qt::LeftButton);
    poll.stop();

    QVERIFY(dialogSeen);
    QVERIFY(modal);
    QCOMPARE(labelsDuringMap, QStringLiteral("298"));
    // The dialog is gone once the operation has ended.
    QVERIFY(w.progress().dialog() == nullptr);
    QCOMPARE(shown.runs, (std::vector<HandlerRun>{{"Button6Click", 1}}));
    QVERIFY(boxes_.empty());
    // Stopped before the grid and the closing frame; the correlator shows the
    // constants as the sliders set them, as "det_g" does.
    QVERIFY((shown.client().pixel(759, 150) & 0xFFFFFFu) != clBlack);
    // Pressing Button7 after the cancel leaves MaskEdit41 unchanged. So the text the cancelled
    // operation left already matches what Button7 writes.
    const QString afterCancel = Find<QLineEdit>(w, "MaskEdit41")->text();
    QVERIFY(!afterCancel.isEmpty());
    QTest::mouseClick(Find<QPushButton>(w, "Button7"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>(w, "MaskEdit41")->text(), afterCancel);
  }

  // Operations that end before the delay show no dialog.
  void noDialogBeforeTheDelay() {
    Shown shown;
    TForm1& w = shown.window;
    // With an hour's delay, the operation ends long before the dialog would be due.
    w.progress().setShowDelay(std::chrono::hours(1));
    bool dialogSeen = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout,
                     [&] { dialogSeen |= w.findChild<QProgressDialog*>() != nullptr; });
    poll.start();
    QTest::mouseClick(Find<QPushButton>(w, "Button6"), Qt::LeftButton);
    poll.stop();
    QVERIFY(!dialogSeen);
    QVERIFY(w.findChild<QProgressDialog*>() == nullptr);
    // The operation ran to its end, so the pixel that stays unlit after a cancel is drawn black
    // here.
    QCOMPARE((shown.client().pixel(759, 150) & 0xFFFFFFu), clBlack);
  }

  void exitClosesTheWindow() {
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Button2 hides the window.
    QTest::mouseClick(Find<QPushButton>(window, "Button2"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
  }

  void libraryMessagesGoThroughTheWindowsSink() {
    TForm1 window;
    // While a TForm1 exists, library messages go to the window's sink, which shows them through
    // the recording hook.
    RaiseLibraryMessage(1);
    QCOMPARE(boxes_.size(), std::size_t(1));
    QCOMPARE(boxes_[0].caption, QStringLiteral("Bład w module AlgeLin"));
    QCOMPARE(boxes_[0].text, QStringLiteral("Przy obliczaniu wyznacznika macierz musi by kwadratowa "));
  }

  // The real box: modal, caption and text, one OK button.
  void theModalBoxHasOneOkButton() {
    // An empty hook makes the sink show a real QMessageBox, so this test sees the actual dialog.
    SetModalMessageBox({});
    QString caption, text;
    qsizetype buttons = 0;
    // A zero-delay timer fires once the box's modal loop is running. Clicking Ok ends that loop so
    // Show returns.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      caption = box->windowTitle();
      text = box->text();
      buttons = box->buttons().size();
      box->button(QMessageBox::Ok)->click();
    });
    // Show takes the text first and the caption second, as the comparisons below confirm.
    WindowMessageSink().Show("tekst", "tytuł");
    QCOMPARE(caption, QStringLiteral("tytuł"));
    QCOMPARE(text, QStringLiteral("tekst"));
    QCOMPARE(buttons, qsizetype(1));
  }
};

// QTEST_MAIN creates the QApplication and runs the private slots. The moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
