/*
 * Builds the text of the plot tables, the branches and the fit report, and writes each through
 * WriteFileAtomically. DataTableText picks a table and refuses it with an IoError naming the file
 * when the plot shows nothing of it or dropped points. Otherwise it hands the rows to the matching
 * CSV writer. ExportDataTable adds only the write. It passes the path's text as the file name for
 * messages, so a refused table throws before any file is touched.
 */
#include "io/DataExport.h"

#include "fit/FitReport.h"
#include "fitting/DispersionCsv.h"
#include "fitting/MapCsv.h"
#include "io/AtomicWrite.h"
#include "io/IoError.h"
#include "physics/BranchesCsv.h"
#include "scan/DetGScanCsv.h"

namespace bls {

namespace {

// Half a table would pass for the whole one: refused.
void RefuseTruncated(bool truncated, const std::string& file, const char* what) {
  if (truncated) {
    throw IoError(
        file, what,
        "more than " + std::to_string(PlotRecord::kMostKept) +
            " points were drawn and only those were kept; draw it with a coarser step to export it");
  }
}

}  // namespace

std::string DataTableText(const PlotRecord& plots, DataTable table, const std::string& file) {
  switch (table) {
    case DataTable::DetGScan:
      if (plots.detG.empty()) throw IoError(file, "det_g scan", "the det_g plot shows no scan");
      // Emptiness is checked first, so a plot with nothing drawn gets the plainer message rather
      // than the truncation one.
      RefuseTruncated(plots.detGTruncated, file, "det_g scan");
      return DetGScanCsv(plots.detG);
    case DataTable::DispersionDots:
      if (plots.dots.empty()) {
        throw IoError(file, "dispersion curves",
                      "the dispersion plot shows no dots of the dispersion curves");
      }
      RefuseTruncated(plots.dotsTruncated, file, "dispersion curves");
      return DispersionDotsCsv(plots.dots);
    case DataTable::Map:
      if (plots.cells.empty()) throw IoError(file, "correlation map", "no correlation map is shown");
      RefuseTruncated(plots.cellsTruncated, file, "correlation map");
      return MapCellsCsv(plots.cells);
  }
  // Reached only for a value outside the three enumerators, such as one cast from an integer;
  // every listed case returns or throws above.
  throw IoError(file, "table", "unknown table");
}

void ExportDataTable(const PlotRecord& plots, DataTable table, const std::filesystem::path& target) {
  WriteFileAtomically(target, DataTableText(plots, table, target.string()));
}

void ExportBranches(const ModePaths& paths, const std::filesystem::path& target) {
  WriteFileAtomically(target, BranchesCsv(paths));
}

void ExportFitReport(const FitResult& result, FitReportFormat format, const std::filesystem::path& target) {
  if (format == FitReportFormat::Json) {
    // dump(2) indents by two spaces, and the added line end matches the command line's fit output.
    WriteFileAtomically(target, FitReportJson(result).dump(2) + "\n");
  } else {
    WriteFileAtomically(target, FitReportText(result));
  }
}

}  // namespace bls
