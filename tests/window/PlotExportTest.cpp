// Figures of the plots: the PNG is the window's pixels, the SVG a vector
// figure holding the plotted data where the axes put it, with the window's
// tick texts.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/IoError.h"
#include "plotting/AxisLabels.h"
#include "plotting/PlotAreas.h"
#include "support/FileSizeLimit.h"
#include "window/FilePrompts.h"
#include "window/KomunikatBorlandC.h"
#include "window/PlotExport.h"
#include "window/TForm1.h"

using namespace bls;
using bls::test::FileSizeLimit;

namespace {

// What the tests read back from an SVG document.
struct SvgContent {
  std::vector<QPolygonF> polylines;
  std::vector<QPointF> circles;  // centres
  QStringList texts;
};

QPolygonF ParsePoints(const QString& text) {
  QPolygonF points;
  for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QStringList xy = pair.split(QLatin1Char(','));
    if (xy.size() == 2) points << QPointF(xy[0].toDouble(), xy[1].toDouble());
  }
  return points;
}

SvgContent ReadSvg(const QByteArray& svg) {
  SvgContent content;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attributes = xml.attributes();
    if (xml.name() == QLatin1String("polyline")) {
      content.polylines.push_back(ParsePoints(attributes.value(QLatin1String("points")).toString()));
    } else if (xml.name() == QLatin1String("circle")) {
      content.circles.emplace_back(attributes.value(QLatin1String("cx")).toDouble(),
                                   attributes.value(QLatin1String("cy")).toDouble());
    } else if (xml.name() == QLatin1String("text")) {
      content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
  }
  return content;
}

bool Near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01; }

bool HasPoint(const std::vector<QPointF>& points, QPointF p) {
  for (const QPointF& q : points)
    if (Near(p, q)) return true;
  return false;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers every file name with the next of `names`.
struct NamePrompts : FilePrompts {
  QStringList names;
  QString openFileName(QWidget*, const QString&, const QString&) override { return next(); }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
  Unsaved askUnsaved(QWidget*, const QString&) override { return Unsaved::Discard; }
  LeftWork askRestore(QWidget*, const QString&) override { return LeftWork::Discard; }
  QString next() { return names.isEmpty() ? QString() : names.takeFirst(); }
};

// A File menu entry by the path of texts to it, without accelerator marks.
QAction* MenuEntry(QMenu* menu, const QStringList& path) {
  for (QAction* action : menu->actions()) {
    if (action->text().remove(QLatin1Char('&')) != path.front()) continue;
    if (path.size() == 1) return action;
    return action->menu() ? MenuEntry(action->menu(), path.mid(1)) : nullptr;
  }
  return nullptr;
}

// A shown window whose message boxes are collected in `boxes` and whose
// file names are asked of `choose`, in a scratch folder.
struct ExportSession {
  QStringList boxes;
  ModalMessageBox previous =
      SetModalMessageBox([this](QMessageBox::Icon, const QString&, const QString& text) {
        boxes << text;
        return int(QMessageBox::Ok);
      });
  TForm1 window;
  NamePrompts* names = nullptr;
  QTemporaryDir folder;

  ExportSession() {
    auto prompts = std::make_unique<NamePrompts>();
    names = prompts.get();
    window.setPrompts(std::move(prompts));
    window.show();
  }
  ~ExportSession() { SetModalMessageBox(previous); }
  ExportSession(const ExportSession&) = delete;
  ExportSession& operator=(const ExportSession&) = delete;

  // The entry at `path` of the File menu, answered with `file` in the folder.
  void choose(const QStringList& path, const QString& file) {
    names->names << folder.filePath(file);
    QAction* entry = MenuEntry(window.fileMenu(), path);
    QVERIFY2(entry != nullptr, qPrintable(path.join(QLatin1Char('>'))));
    entry->trigger();
  }
};

}  // namespace

class PlotExportTest : public QObject {
  Q_OBJECT

 private slots:
  void pngIsWhatTheWindowShows() {
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QTemporaryDir folder;
    QTest::keyClick(window.control(ControlId::Edit4), Qt::Key_Return);  // Enter: both plots drawn
    const Canvas& canvas = window.events().workspace().canvas;
    struct Case {
      ExportedPlot plot;
      PixelRect area;
    };
    for (const Case& c : {Case{ExportedPlot::Dispersion, DispersionArea()},
                          Case{ExportedPlot::DetG, DetGArea()}, Case{ExportedPlot::Map, MapArea()}}) {
      const QRect region = PlotRegion(c.plot);
      const std::string path = folder.filePath(QStringLiteral("plot.png")).toStdString();
      ExportPlotPng(window, c.plot, 1, path);
      const QImage png = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
      const QImage shown = window.clientArea()->grab(region).toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(png.size(), region.size());
      QCOMPARE(png, shown);
      // The plot area itself is the canvas, pixel for pixel; at 2x each
      // canvas pixel is a 2 x 2 block.
      ExportPlotPng(window, c.plot, 2, path);
      const QImage twice = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
      QCOMPARE(twice.size(), region.size() * 2);
      int drawn = 0;
      for (int y = c.area.top; y < c.area.top + c.area.height; ++y) {
        for (int x = c.area.left; x < c.area.left + c.area.width; ++x) {
          const Rgb expected = canvas.pixel(x, y);
          drawn += expected != clSilver;
          const int u = x - region.left(), v = y - region.top();
          QCOMPARE(png.pixel(u, v) & 0xFFFFFFu, expected);
          QCOMPARE(twice.pixel(2 * u + 1, 2 * v + 1) & 0xFFFFFFu, expected);
        }
      }
      if (c.plot != ExportedPlot::Map) QVERIFY(drawn > 100);
    }
  }

  void svgPlacesTheDataOnItsAxes() {
    Workspace ws;
    Form& form = ws.form;
    labelDispersionAxes(form);
    labelDetGAxes(form);
    Model& m = ws.model;
    m.dispXMin = 70, m.dispXMax = 145, m.dispVMin = 3000, m.dispVMax = 6000;
    ws.plots.dots = {{85, 3600}, {130, 4500}, {150, 4000}};  // the last beyond q*d 1.45
    ws.plots.measured = {{107.5, 4500, 300}};
    const std::vector<FigureCurve> branches{{"R", clBlack, {{0.7, 3000}, {1.075, 4500}, {1.3, 5400}}}};
    const QByteArray svg = PlotSvg(ws, ExportedPlot::Dispersion, branches);
    QVERIFY(QSvgRenderer(svg).isValid());
    const SvgContent dispersion = ReadSvg(svg);

    // The frame is (80, 20) to (500, 420): q*d 0.7 ... 1.45 across, 3000 ...
    // 6000 m/s up. q*d 0.85 is a fifth across, 3600 m/s a fifth up.
    const QRectF frame = FigureFrame(ExportedPlot::Dispersion);
    QCOMPARE(frame, QRectF(80, 20, 420, 400));
    QVERIFY(HasPoint(dispersion.circles, {80 + 84, 420 - 80}));
    QVERIFY(HasPoint(dispersion.circles, {80 + 336, 420 - 200}));
    QCOMPARE(int(dispersion.circles.size()), 2);
    // The branch: its first point lies on the axis corner, outside the
    // open plot, so the line starts at its second point.
    bool branch = false;
    for (const QPolygonF& line : dispersion.polylines)
      branch = branch || (line.size() == 2 && Near(line[0], {80 + 210, 220}) &&
                          Near(line[1], {80 + 420 * 0.6 / 0.75, 420 - 320}));
    QVERIFY(branch);
    for (const char* tick : {"0.7", "0.85", "1", "1.15", "1.3", "1.45", "3000", "3600", "4200", "4800",
                             "5400", "6000", "q·d", "v (m/s)", "R"})
      QVERIFY2(dispersion.texts.contains(QString::fromUtf8(tick)), tick);

    // det_g in the "Abs" mode between 0 and 10: samples on 5 make one line
    // through the middle; one on a limit breaks it.
    form.setItemIndex(ControlId::RadioGroup4, 1);
    form.setText(ControlId::Edit164, "0");
    form.setText(ControlId::Edit178, "10");
    labelDetGAxes(form);
    m.detPlotVMin = 3000, m.detPlotVMax = 6000, m.detPlotYMin = 0, m.detPlotYMax = 10;
    ws.plots.startDetG(1);
    for (const double v : {3000.0, 3750.0, 4500.0, 5250.0}) ws.plots.addDetGSample({v, 5, 3, 4});
    ws.plots.addDetGSample({5400, 10, 6, 8});
    ws.plots.addDetGSample({5500, 5, 3, 4});
    ws.plots.addDetGSample({5600, 5, 3, 4});
    const SvgContent detG = ReadSvg(PlotSvg(ws, ExportedPlot::DetG));
    std::vector<QPolygonF> curve;
    for (const QPolygonF& line : detG.polylines)
      if (line.size() >= 2 && Near(line[0], {80 + 105, 220})) curve.push_back(line);
    QCOMPARE(int(curve.size()), 1);
    QCOMPARE(int(curve[0].size()), 3);
    QVERIFY(Near(curve[0][2], {80 + 315, 220}));
    for (const char* tick : {"3000", "3375", "6000", "0", "2", "4", "6", "8", "10", "|det_g|", "v (m/s)"})
      QVERIFY2(detG.texts.contains(QString::fromUtf8(tick)), tick);
  }

  void svgOfTheWindowParsesAndAFailedExportKeepsTheOldFile() {
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(window.control(ControlId::Edit4), Qt::Key_Return);
    const Workspace& ws = window.events().workspace();
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("plot.svg")).toStdString();
    { std::ofstream(path) << "old\n"; }
    for (const ExportedPlot plot : {ExportedPlot::Dispersion, ExportedPlot::DetG, ExportedPlot::Map}) {
      const QByteArray svg = PlotSvg(ws, plot);
      QVERIFY(QSvgRenderer(svg).isValid());
      // Every tick text the window shows is in the figure.
      const SvgContent content = ReadSvg(svg);
      const auto widgetText = [&](ControlId id) { return QString::fromStdString(ws.form.text(id)); };
      if (plot == ExportedPlot::DetG) {
        for (const ControlId id : {ControlId::Edit202, ControlId::Edit212, ControlId::Edit208,
                                   ControlId::Edit211, ControlId::Edit205})
          QVERIFY2(content.texts.contains(widgetText(id)), ws.form.text(id).c_str());
        // The scan's 150 samples in ln |det_g|: a curve of many points.
        int points = 0;
        for (const QPolygonF& line : content.polylines) points += int(line.size());
        QVERIFY(points > 50);
      }
      {
        const FileSizeLimit limit(64);
        QVERIFY_THROWS_EXCEPTION(IoError, ExportPlotSvg(ws, plot, path));
      }
      QCOMPARE(ReadFile(path), std::string("old\n"));
    }
  }

  void theFileMenuExportsFiguresAndTables() {
    ExportSession session;
    QVERIFY(QTest::qWaitForWindowExposed(&session.window));
    // Before any scan there is no table to write: a box says so.
    session.choose({QStringLiteral("Export data"), QStringLiteral("det_g scan (CSV)...")},
                   QStringLiteral("early"));
    QCOMPARE(session.boxes.size(), 1);
    QVERIFY(session.boxes[0].contains(QStringLiteral("no scan")));
    QVERIFY(!QFileInfo::exists(session.folder.filePath(QStringLiteral("early.csv"))));

    QTest::keyClick(session.window.control(ControlId::Edit4), Qt::Key_Return);
    session.choose({QStringLiteral("Export plot"), QStringLiteral("det_g plot"), QStringLiteral("SVG...")},
                   QStringLiteral("figure"));
    session.choose(
        {QStringLiteral("Export plot"), QStringLiteral("Dispersion plot"), QStringLiteral("PNG at 2x...")},
        QStringLiteral("picture"));
    session.choose({QStringLiteral("Export data"), QStringLiteral("det_g scan (CSV)...")},
                   QStringLiteral("scan"));
    QCOMPARE(session.boxes.size(), 1);
    // Each file gets its format's suffix.
    QVERIFY(QSvgRenderer(session.folder.filePath(QStringLiteral("figure.svg"))).isValid());
    QCOMPARE(QImage(session.folder.filePath(QStringLiteral("picture.png"))).size(),
             PlotRegion(ExportedPlot::Dispersion).size() * 2);
    const std::string scan = ReadFile(session.folder.filePath(QStringLiteral("scan.csv")).toStdString());
    QCOMPARE(scan.substr(0, scan.find('\n')), std::string("velocity,abs_det_g,re_det_g,im_det_g"));
    QCOMPARE(int(std::count(scan.begin(), scan.end(), '\n')), 151);
  }

  // With "Mode branches" checked the dispersion figure holds the branches
  // (labelled, leaky stretches dashed) and File > Export data writes their
  // rows; unchecked, or before any fit, a box says why and no file appears.
  void branchesAndTheFitReportGoIntoTheExports() {
    ExportSession session;
    QVERIFY(QTest::qWaitForWindowExposed(&session.window));
    const QStringList branchesEntry = {QStringLiteral("Export data"),
                                       QStringLiteral("Mode branches (CSV)...")};
    QTest::keyClick(session.window.control(ControlId::Edit4), Qt::Key_Return);
    // Refused before any file name is asked.
    MenuEntry(session.window.fileMenu(), branchesEntry)->trigger();
    MenuEntry(session.window.fileMenu(),
              {QStringLiteral("Export data"), QStringLiteral("Fit report (JSON)...")})
        ->trigger();
    QCOMPARE(session.boxes.size(), 2);
    QVERIFY(session.boxes[0].contains(QStringLiteral("Mode branches")));
    QVERIFY(session.boxes[1].contains(QStringLiteral("no fit")));
    QVERIFY(QDir(session.folder.path()).isEmpty());
    const Workspace& ws = session.window.events().workspace();
    QVERIFY(BranchCurves(ws).empty());

    // q d from 0.2 and v up to 10000 m/s ("Couple figs." takes the scan's
    // v_max): S1 of the defaults is leaky below its cut-off near 0.84.
    QTest::mouseClick(session.window.control(ControlId::CheckBox27), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(ws.form.checked(ControlId::CheckBox27));
    for (const auto& [id, text] :
         {std::pair{ControlId::Edit167, "0.2"}, std::pair{ControlId::Edit181, "10000"}}) {
      QTest::keyClick(session.window.control(id), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(session.window.control(id), QString::fromLatin1(text));
      QCOMPARE(ws.form.text(id), std::string(text));
    }
    QTest::keyClick(session.window.control(ControlId::Edit4), Qt::Key_Return);

    const std::vector<FigureCurve> curves = BranchCurves(ws);
    QVERIFY(curves.size() >= 3);  // R; S1 leaky then true; ...
    const QByteArray svg = PlotSvg(ws, ExportedPlot::Dispersion, curves);
    QVERIFY(QSvgRenderer(svg).isValid());
    const SvgContent content = ReadSvg(svg);
    QVERIFY(content.texts.contains(QStringLiteral("R")));
    QVERIFY(content.texts.contains(QStringLiteral("S1")));
    QVERIFY(svg.contains("stroke-dasharray"));

    session.choose(branchesEntry, QStringLiteral("branches"));
    const std::string rows = ReadFile(session.folder.filePath(QStringLiteral("branches.csv")).toStdString());
    QCOMPARE(rows.substr(0, rows.find('\n')), std::string("mode,kind,qd,velocity,velocity_imag"));
    QVERIFY(rows.find("\nR,true,") != std::string::npos);
    QVERIFY(rows.find("\nS1,leaky,") != std::string::npos);
    QVERIFY(rows.find("\nS1,true,") != std::string::npos);
    // Every row lies on the plot's q d range, as the figure does.
    std::istringstream lines(rows);
    std::string line;
    std::getline(lines, line);
    int count = 0;
    while (std::getline(lines, line)) {
      const std::size_t a = line.find(',', line.find(',') + 1);
      const double qd = std::stod(line.substr(a + 1, line.find(',', a + 1) - a - 1));
      QVERIFY2(qd >= 0.2 && qd <= 1.45, line.c_str());
      ++count;
    }
    QVERIFY(count > 100);
    QCOMPARE(session.boxes.size(), 2);
  }

  // A delta chi2 map goes into the figure with its own colours, scale and
  // contours: white 1 sigma and black 2 sigma lines inside the frame, and the
  // cells of the map's minimum red (delta chi2 0, the 1 sigma band).
  void deltaChiSquareMapFigureHasItsScaleAndContours() {
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.control(ControlId::Button6), Qt::LeftButton);
    const QByteArray gSvg = PlotSvg(window.events().workspace(), ExportedPlot::Map);
    QTest::mouseClick(window.control(ControlId::CheckBox30), Qt::LeftButton, {}, QPoint(6, 7));
    QVERIFY(window.events().workspace().form.checked(ControlId::CheckBox30));
    QTest::mouseClick(window.control(ControlId::Button6), Qt::LeftButton);
    const Workspace& ws = window.events().workspace();
    QVERIFY(ws.plots.map.deltaChiSquare);
    QVERIFY(!ws.plots.contours.empty());
    const QByteArray svg = PlotSvg(ws, ExportedPlot::Map);
    QVERIFY(QSvgRenderer(svg).isValid());
    // (The generator writes the Greek letters as a text of their own.)
    QVERIFY(ReadSvg(svg).texts.contains(QStringLiteral("to the map's minimum")));
    QVERIFY(!ReadSvg(svg).texts.contains(QStringLiteral("g correlator")));
    // The scale names the two contour levels as they are quoted.
    QVERIFY(ReadSvg(svg).texts.contains(QStringLiteral("< 2.30")));
    QVERIFY(ReadSvg(svg).texts.contains(QStringLiteral("2.30 – 6.18")));
    QVERIFY(svg.count("stroke=\"#ffffff\"") > gSvg.count("stroke=\"#ffffff\""));
    QVERIFY(svg.count("stroke=\"#000000\"") > gSvg.count("stroke=\"#000000\""));
    // Exactly one cell holds the map's minimum.
    int zeros = 0;
    for (const MapCellValue& c : ws.plots.cells) zeros += c.value == 0 ? 1 : 0;
    QCOMPARE(zeros, 1);
  }
};

QTEST_MAIN(PlotExportTest)
#include "PlotExportTest.moc"
