// The fit dialog and the delta chi2 map in the window, offscreen: the dialog's
// fit is the command line's, Apply carries the fitted values into the
// starting edits exactly, and the map's check box switches what is painted.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "cli/CliRun.h"
#include "fit/FitReport.h"
#include "model/Progress.h"
#include "window/FitDialog.h"
#include "window/KomunikatBorlandC.h"
#include "window/ResidualPlot.h"
#include "window/TForm1.h"

using namespace bls;

namespace {

template <typename W>
W* Find(const QObject& parent, const char* name) {
  return parent.findChild<W*>(QString::fromLatin1(name));
}

TFloat Number(const QLineEdit* edit) { return ParseNumber(edit->text().toStdString()); }

}  // namespace

class FitDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A fault box would wait for a click forever.
    SetModalMessageBox([](QMessageBox::Icon, const QString& caption, const QString& text) {
      qWarning() << "unexpected box" << caption << text;
      return int(QMessageBox::Ok);
    });
  }

  void fitIsTheCommandLinesFitAndApplyCarriesItIntoTheWindow() {
    TForm1 window;
    window.show();
    QTest::mouseClick(Find<QPushButton>(window, "Button9"), Qt::LeftButton);
    FitDialog* dialog = Find<FitDialog>(window, "FitDialog");
    QVERIFY(dialog != nullptr && dialog->isVisible() && !dialog->isModal());
    QCOMPARE(Find<QLabel>(*dialog, "current_c11_layer")->text(), QStringLiteral("440"));
    QVERIFY(Find<QCheckBox>(*dialog, "free_c11_layer")->isChecked());
    QVERIFY(Find<QCheckBox>(*dialog, "free_c12_layer")->isChecked());
    QVERIFY(!Find<QCheckBox>(*dialog, "free_thickness_nm")->isChecked());

    QTest::mouseClick(Find<QPushButton>(*dialog, "fitButton"), Qt::LeftButton);
    QVERIFY(dialog->result().has_value());
    const FitResult& result = *dialog->result();
    QVERIFY(result.converged);

    // The same fit on the command line, field by field.
    const test::CliRun cli = test::RunCommandLine({"fit", "--free", "c11_layer,c12_layer"});
    QCOMPARE(cli.status, 0);
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(cli.out);
    const nlohmann::ordered_json shown = FitReportJson(result);
    for (const auto& [key, value] : expected.items()) {
      QVERIFY2(shown.contains(key), key.c_str());
      QVERIFY2(shown[key] == value, key.c_str());
    }
    QCOMPARE(shown.size(), expected.size());
    const double c11 = expected["parameters"]["c11_layer"]["value"];
    // Shown with eight significant digits.
    QVERIFY(std::fabs(Find<QLabel>(*dialog, "value_c11_layer")->text().toDouble() - c11) < 1e-7 * c11);
    QVERIFY(!Find<QLabel>(*dialog, "uncertainty_c12_layer")->text().isEmpty());
    QVERIFY(!Find<QLabel>(*dialog, "scaled_c12_layer")->text().isEmpty());
    QVERIFY(Find<QLabel>(*dialog, "value_thickness_nm")->text().isEmpty());

    // The residual plot: every peak of the report at its angle and
    // normalised residual, R and S1 told apart.
    const std::vector<ResidualPlot::Point>& points = dialog->residualPlot().points();
    QCOMPARE(points.size(), expected["residuals"].size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto& r = expected["residuals"][i];
      QCOMPARE(points[i].angleDeg, r["angle_deg"].get<double>());
      QCOMPARE(points[i].normalized, r["normalized"].get<double>());
      QCOMPARE(QString::fromStdString(ModeName(points[i].mode)),
               QString::fromStdString(r["mode"].get<std::string>()));
    }

    // Copy: the plain-text report.
    QTest::mouseClick(Find<QPushButton>(*dialog, "copyButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(FitReportText(result)));

    // Apply: every starting edit reads back the fitted value itself, the
    // sliders re-centre and the displays show the fitted constants.
    const double c12 = expected["parameters"]["c12_layer"]["value"];
    QTest::mouseClick(Find<QPushButton>(*dialog, "applyButton"), Qt::LeftButton);
    QCOMPARE(Number(Find<QLineEdit>(window, "Edit165")), static_cast<TFloat>(c11));
    QCOMPARE(Number(Find<QLineEdit>(window, "Edit166")), static_cast<TFloat>(c12));
    QCOMPARE(Number(Find<QLineEdit>(window, "Edit174")), static_cast<TFloat>(496));
    QCOMPARE(Number(Find<QLineEdit>(window, "Edit6")), static_cast<TFloat>(59));
    const Model& m = window.events().workspace().model;
    QCOMPARE(m.c11LayMod, static_cast<TFloat>(c11));
    QCOMPARE(m.c12LayMod, static_cast<TFloat>(c12));
    QVERIFY(std::fabs(Number(Find<QLineEdit>(window, "MaskEdit2")) - c11) < 0.001 * c11);
    QVERIFY(std::fabs(Number(Find<QLineEdit>(window, "MaskEdit15")) - 1.4 * c11) < 0.001 * c11);
    QVERIFY(std::fabs(Find<QLabel>(*dialog, "current_c11_layer")->text().toDouble() - c11) < 1e-7 * c11);
  }

  // A cancel asked for at the first report (as the progress dialog's Cancel
  // would) stops the fit: no result to apply.
  void cancelStopsTheFit() {
    struct CancelAtOnce : ProgressMonitor {
      int begun = 0, ended = 0, reports = 0;
      void begin(std::string_view) override { ++begun; }
      void report(std::int64_t, std::int64_t) override { ++reports; }
      bool cancelRequested() override { return true; }
      void end() override { ++ended; }
    } monitor;
    TForm1 window;
    FitDialog dialog(window.events(), monitor, [](const std::function<void()>& event) { event(); });
    QTest::mouseClick(Find<QPushButton>(dialog, "fitButton"), Qt::LeftButton);
    QVERIFY(dialog.result().has_value());
    QVERIFY(dialog.result()->cancelled);
    QVERIFY(!dialog.result()->converged);
    QVERIFY(!Find<QPushButton>(dialog, "applyButton")->isEnabled());
    QCOMPARE(monitor.begun, 1);
    QCOMPARE(monitor.ended, 1);
    QVERIFY(monitor.reports >= 1);
  }

  void mapCheckBoxPaintsDeltaChiSquareWithCaptionAndScale() {
    TForm1 window;
    window.show();
    auto* mapChoice = Find<QCheckBox>(window, "CheckBox30");
    QWidget* scale = Find<QWidget>(window, "MapScale");
    QVERIFY(mapChoice != nullptr && scale != nullptr);
    QVERIFY(!scale->isVisible());

    QTest::mouseClick(mapChoice, Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(window, "Button6"), Qt::LeftButton);
    QVERIFY(scale->isVisible());
    // Enter clears the window and the map with it.
    QTest::keyClick(Find<QLineEdit>(window, "Edit4"), Qt::Key_Return);
    QVERIFY(!scale->isVisible());
    QTest::mouseClick(Find<QPushButton>(window, "Button6"), Qt::LeftButton);
    QVERIFY(scale->isVisible());

    QTest::mouseClick(mapChoice, Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(window, "Button6"), Qt::LeftButton);
    QVERIFY(!scale->isVisible());
  }
};

QTEST_MAIN(FitDialogTest)
#include "FitDialogTest.moc"
