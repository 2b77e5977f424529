// The data behind the plots, and the fit report, written to files: each
// file is written whole or not at all (WriteFileAtomically), so a failed
// export leaves the file that was there.
#pragma once

#include <filesystem>
#include <string>

#include "fit/Fit.h"
#include "model/PlotRecord.h"
#include "physics/ModePaths.h"

namespace bls {

enum class DataTable {
  DetGScan,        // velocity,abs_det_g,re_det_g,im_det_g of the latest scan
  DispersionDots,  // qd,velocity of the dots the dispersion plot shows
  Map,             // x,y,value of the latest correlation map
};

// The CSV text of a table. Throws IoError naming `file` when the plot shows
// nothing of it, or when the drawing had more points than were kept.
std::string DataTableText(const PlotRecord& plots, DataTable table, const std::string& file);

void ExportDataTable(const PlotRecord& plots, DataTable table, const std::filesystem::path& target);

// The rows of the command line's "branches".
void ExportBranches(const ModePaths& paths, const std::filesystem::path& target);

enum class FitReportFormat {
  Json,  // the command line's "fit" output, indented by 2, a line end after it
  Text,  // the plain-text report
};
void ExportFitReport(const FitResult& result, FitReportFormat format, const std::filesystem::path& target);

}  // namespace bls
