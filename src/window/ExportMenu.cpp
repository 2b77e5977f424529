// File > Export plot and File > Export data: each entry asks for a file name
// and writes one figure or one table of what the plots show.
#include <QFileInfo>
#include <QMenu>
#include <exception>

#include "io/DataExport.h"
#include "io/IoError.h"
#include "window/FilePrompts.h"
#include "window/FitDialog.h"
#include "window/PlotExport.h"
#include "window/TForm1.h"

namespace bls {

namespace {

struct PlotEntry {
  ExportedPlot plot;
  const char* menuText;
  const char* fileStem;
};
constexpr PlotEntry kPlots[] = {{ExportedPlot::Dispersion, "&Dispersion plot", "dispersion"},
                                {ExportedPlot::DetG, "d&et_g plot", "det_g"},
                                {ExportedPlot::Map, "Correlation &map", "map"}};

struct TableEntry {
  DataTable table;
  const char* menuText;
  const char* fileName;
};
constexpr TableEntry kTables[] = {
    {DataTable::DetGScan, "det_g &scan (CSV)...", "det_g_scan.csv"},
    {DataTable::DispersionDots, "Dispersion &dots (CSV)...", "dispersion_dots.csv"},
    {DataTable::Map, "Correlation &map (CSV)...", "map.csv"}};

std::filesystem::path PathOf(const QString& name) { return std::filesystem::path(name.toStdString()); }

QString WithSuffix(const QString& name, const QString& suffix) {
  return QFileInfo(name).suffix().isEmpty() ? name + suffix : name;
}

}  // namespace

void TForm1::buildExportMenus() {
  auto* plots = new QMenu(QStringLiteral("Export &plot"), fileMenu_);
  for (const PlotEntry& entry : kPlots) {
    QMenu* formats = plots->addMenu(QString::fromLatin1(entry.menuText));
    const QString stem = QString::fromLatin1(entry.fileStem);
    const ExportedPlot plot = entry.plot;
    connect(formats->addAction(QStringLiteral("&PNG...")), &QAction::triggered, this,
            [this, plot, stem] { exportPlot(plot, PlotFileFormat::Png, stem); });
    connect(formats->addAction(QStringLiteral("PNG at &2x...")), &QAction::triggered, this,
            [this, plot, stem] { exportPlot(plot, PlotFileFormat::Png2x, stem); });
    connect(formats->addAction(QStringLiteral("&SVG...")), &QAction::triggered, this,
            [this, plot, stem] { exportPlot(plot, PlotFileFormat::Svg, stem); });
  }
  fileMenu_->insertMenu(groupEnd_[static_cast<int>(FileMenuGroup::Data)], plots);

  auto* tables = new QMenu(QStringLiteral("Export &data"), fileMenu_);
  for (const TableEntry& entry : kTables) {
    const DataTable table = entry.table;
    const QString name = QString::fromLatin1(entry.fileName);
    connect(tables->addAction(QString::fromLatin1(entry.menuText)), &QAction::triggered, this,
            [this, table, name] { exportTable(table, name); });
  }
  connect(tables->addAction(QStringLiteral("Mode &branches (CSV)...")), &QAction::triggered, this,
          [this] { exportBranches(); });
  connect(tables->addAction(QStringLiteral("Fit report (&JSON)...")), &QAction::triggered, this,
          [this] { exportFitReport(FitReportFormat::Json); });
  connect(tables->addAction(QStringLiteral("Fit report (&text)...")), &QAction::triggered, this,
          [this] { exportFitReport(FitReportFormat::Text); });
  fileMenu_->insertMenu(groupEnd_[static_cast<int>(FileMenuGroup::Data)], tables);
}

void TForm1::exportPlot(ExportedPlot plot, PlotFileFormat format, const QString& stem) {
  const bool svg = format == PlotFileFormat::Svg;
  const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  const QString filter = svg ? QStringLiteral("SVG figures (*.svg);;All files (*)")
                             : QStringLiteral("PNG images (*.png);;All files (*)");
  const QString path = prompts_->saveFileName(this, QStringLiteral("Export plot"), stem + suffix, filter);
  if (path.isEmpty()) return;
  const std::filesystem::path target = PathOf(WithSuffix(path, suffix));
  try {
    if (svg) {
      const Workspace& ws = events_.workspace();
      ExportPlotSvg(ws, plot, target,
                    plot == ExportedPlot::Dispersion ? BranchCurves(ws) : std::vector<FigureCurve>{});
    } else {
      ExportPlotPng(*this, plot, format == PlotFileFormat::Png2x ? 2 : 1, target);
    }
  } catch (const IoError& error) {
    showFileError(QStringLiteral("Nothing was exported."), error);
  }
}

void TForm1::exportBranches() {
  const Workspace& ws = events_.workspace();
  const std::optional<ModeBranchCache::Paths>& traced = ws.branches.paths;
  if (!ws.form.checked(ControlId::CheckBox27) || !traced || !traced->fault.empty()) {
    showFileError(QStringLiteral("Nothing was exported."),
                  IoError("", "", "the dispersion plot shows no mode branches: check \"Mode branches\""));
    return;
  }
  const QString path =
      prompts_->saveFileName(this, QStringLiteral("Export data"), QStringLiteral("branches.csv"),
                             QStringLiteral("CSV tables (*.csv);;All files (*)"));
  if (path.isEmpty()) return;
  try {
    ExportBranches(traced->result, PathOf(WithSuffix(path, QStringLiteral(".csv"))));
  } catch (const IoError& error) {
    showFileError(QStringLiteral("Nothing was exported."), error);
  }
}

void TForm1::exportFitReport(FitReportFormat format) {
  const bool json = format == FitReportFormat::Json;
  if (fitDialog_ == nullptr || !fitDialog_->result() || fitDialog_->result()->cancelled) {
    showFileError(QStringLiteral("Nothing was exported."),
                  IoError("", "", "no fit has run yet: File > Fit... first"));
    return;
  }
  const QString suffix = json ? QStringLiteral(".json") : QStringLiteral(".txt");
  const QString path = prompts_->saveFileName(
      this, QStringLiteral("Export data"), QStringLiteral("fit") + suffix,
      json ? QStringLiteral("JSON (*.json);;All files (*)") : QStringLiteral("Text (*.txt);;All files (*)"));
  if (path.isEmpty()) return;
  try {
    ExportFitReport(*fitDialog_->result(), format, PathOf(WithSuffix(path, suffix)));
  } catch (const IoError& error) {
    showFileError(QStringLiteral("Nothing was exported."), error);
  }
}

void TForm1::exportTable(DataTable table, const QString& suggestion) {
  const QString path = prompts_->saveFileName(this, QStringLiteral("Export data"), suggestion,
                                              QStringLiteral("CSV tables (*.csv);;All files (*)"));
  if (path.isEmpty()) return;
  try {
    ExportDataTable(events_.workspace().plots, table, PathOf(WithSuffix(path, QStringLiteral(".csv"))));
  } catch (const IoError& error) {
    showFileError(QStringLiteral("Nothing was exported."), error);
  }
}

}  // namespace bls
