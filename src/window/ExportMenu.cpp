// File > Export plot and File > Export data: each entry asks for a file name
// and writes one figure or one table of what the plots show.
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
// exportPlot appends a format suffix to the stem, so "det_g" becomes "det_g.svg" or "det_g.png".
// The '&' in the menu text marks the entry's keyboard mnemonic.
constexpr PlotEntry kPlots[] = {{ExportedPlot::Dispersion, "&Dispersion plot", "dispersion"},
                                {ExportedPlot::DetG, "d&et_g plot", "det_g"},
                                {ExportedPlot::Map, "Correlation &map", "map"}};

struct TableEntry {
  DataTable table;
  const char* menuText;
  const char* fileName;
};
// Qt filter syntax, in which ";;" separates the choices in the save dialog.
const QString kCsvTables = QStringLiteral("CSV tables (*.csv);;All files (*)");

// Here fileName is the complete suggested name, because every table is exported as CSV.
constexpr TableEntry kTables[] = {
    {DataTable::DetGScan, "det_g &scan (CSV)...", "det_g_scan.csv"},
    {DataTable::DispersionDots, "Dispersion &dots (CSV)...", "dispersion_dots.csv"},
    {DataTable::Map, "Correlation &map (CSV)...", "map.csv"}};

}  // namespace

void TForm1::buildExportMenus() {
  // The submenu is parented to fileMenu_ so the File menu owns it.
  auto* plots = new QMenu(QStringLiteral("Export &plot"), fileMenu_);
  for (const PlotEntry& entry : kPlots) {
    QMenu* formats = plots->addMenu(QString::fromLatin1(entry.menuText));
    const QString stem = QString::fromLatin1(entry.fileStem);
    // The lambdas below capture the plot and the stem by value, so each action remembers its own
    // entry.
    const ExportedPlot plot = entry.plot;
    connect(formats->addAction(QStringLiteral("&PNG...")), &QAction::triggered, this,
            [this, plot, stem] { exportPlot(plot, PlotFileFormat::Png, stem); });
    connect(formats->addAction(QStringLiteral("PNG at &2x...")), &QAction::triggered, this,
            [this, plot, stem] { exportPlot(plot, PlotFileFormat::Png2x, stem); });
    connect(formats->addAction(QStringLiteral("&SVG...")), &QAction::triggered, this,
            [this, plot, stem] { exportPlot(plot, PlotFileFormat::Svg, stem); });
  }
  // The submenu goes in before the Data group's closing separator, so it follows the import and
  // export entries that buildMenuBar adds before it calls this.
  fileMenu_->insertMenu(groupEnd_[static_cast<int>(FileMenuGroup::Data)], plots);

  auto* tables = new QMenu(QStringLiteral("Export &data"), fileMenu_);
  for (const TableEntry& entry : kTables) {
    const DataTable table = entry.table;
    const QString name = QString::fromLatin1(entry.fileName);
    connect(tables->addAction(QString::fromLatin1(entry.menuText)), &QAction::triggered, this,
            [this, table, name] { exportTable(table, name); });
  }
  // Branches and fit reports come after the three tables; each has its own guard against having
  // nothing to export.
  connect(tables->addAction(QStringLiteral("Mode &branches (CSV)...")), &QAction::triggered, this,
          [this] { exportBranches(); });
  connect(tables->addAction(QStringLiteral("Fit report (&JSON)...")), &QAction::triggered, this,
          [this] { exportFitReport(FitReportFormat::Json); });
  connect(tables->addAction(QStringLiteral("Fit report (&text)...")), &QAction::triggered, this,
          [this] { exportFitReport(FitReportFormat::Text); });
  fileMenu_->insertMenu(groupEnd_[static_cast<int>(FileMenuGroup::Data)], tables);
}

void TForm1::exportPlot(ExportedPlot plot, PlotFileFormat format, const QString& stem) {
  // PNG and PNG at 2x share the ".png" suffix and filter; only the scale differs.
  const bool svg = format == PlotFileFormat::Svg;
  const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  const QString filter = svg ? QStringLiteral("SVG figures (*.svg);;All files (*)")
                             : QStringLiteral("PNG images (*.png);;All files (*)");
  exportTo(QStringLiteral("Export plot"), stem + suffix, filter, suffix,
           [this, plot, format, svg](const std::filesystem::path& target) {
             if (svg) {
               const Workspace& ws = events_.workspace();
               // SVG figures are built from the workspace. Only the dispersion plot carries branch
               // curves; the others get an empty list.
               ExportPlotSvg(
                   ws, plot, target,
                   plot == ExportedPlot::Dispersion ? BranchCurves(ws) : std::vector<FigureCurve>{});
             } else {
               // PNG output is rendered from this window at scale 2 for Png2x and scale 1
               // otherwise.
               ExportPlotPng(*this, plot, format == PlotFileFormat::Png2x ? 2 : 1, target);
             }
           });
}

void TForm1::exportBranches() {
  const Workspace& ws = events_.workspace();
  const std::optional<ModeBranchCache::Paths>& traced = ws.branches.paths;
  // Export is refused unless CheckBox27 is checked, branches have been traced and the trace
  // reported no fault; the user is then told why, and no file dialog opens.
  if (!ws.form.checked(ControlId::CheckBox27) || !traced || !traced->fault.empty()) {
    showFileError(QStringLiteral("Nothing was exported."),
                  IoError("", "", "the dispersion plot shows no mode branches: check \"Mode branches\""));
    return;
  }
  // Capturing traced by reference is enough because exportTo calls the writer before it returns.
  exportTo(QStringLiteral("Export data"), QStringLiteral("branches.csv"), kCsvTables, QStringLiteral(".csv"),
           [&traced](const std::filesystem::path& target) { ExportBranches(traced->result, target); });
}

void TForm1::exportFitReport(FitReportFormat format) {
  const bool json = format == FitReportFormat::Json;
  // There is nothing to report when no dialog exists, when it holds no result, or when its last
  // fit was cancelled.
  if (fitDialog_ == nullptr || !fitDialog_->result() || fitDialog_->result()->cancelled) {
    showFileError(QStringLiteral("Nothing was exported."),
                  IoError("", "", "no fit has run yet: File > Fit... first"));
    return;
  }
  const QString suffix = json ? QStringLiteral(".json") : QStringLiteral(".txt");
  exportTo(
      QStringLiteral("Export data"), QStringLiteral("fit") + suffix,
      json ? QStringLiteral("JSON (*.json);;All files (*)") : QStringLiteral("Text (*.txt);;All files (*)"),
      suffix, [this, format](const std::filesystem::path& target) {
        // The dialog's result is read again when the file is written, after the file prompt.
        ExportFitReport(*fitDialog_->result(), format, target);
      });
}

void TForm1::exportTable(DataTable table, const QString& suggestion) {
  exportTo(QStringLiteral("Export data"), suggestion, kCsvTables, QStringLiteral(".csv"),
           [this, table](const std::filesystem::path& target) {
             // The table is written from the workspace plots as they stand when the name is
             // chosen.
             ExportDataTable(events_.workspace().plots, table, target);
           });
}

}  // namespace bls
