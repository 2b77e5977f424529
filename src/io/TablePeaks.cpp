/*
 * Moves measured peaks between the window's table controls and MeasuredPeaks. FillMeasuredTable
 * checks every peak and the column count before it writes a single control. ReadMeasuredTable
 * walks the checked columns and throws at the first bad cell, naming it "A<column> <row> <field>".
 * Import and export join these to the CSV loader and saver.
 */
#include "io/TablePeaks.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "form/MeasuredTable.h"
#include "io/IoError.h"
#include "io/MeasuredCsv.h"
#include "io/NumberFields.h"

namespace bls {

namespace {

// Columns count from 0 and names from A1: CellName(2, "angle") is "A3 angle".
std::string CellName(int column, const std::string& what) {
  return "A" + std::to_string(column + 1) + " " + what;
}

std::string RowName(int row) { return ModeName(row); }

// Returns the parsed value. An out-of-range number and a non-number give different messages, each
// quoting the cell's text.
double CellNumber(const Form& form, ControlId cell, const std::string& name) {
  const std::string& text = form.text(cell);
  double value = 0;
  switch (ParseStrictDecimal(text, value)) {
    case DecimalStatus::Ok:
      return value;
    case DecimalStatus::OutOfRange:
      throw IoError("", name, Quoted(text) + " is out of range");
    case DecimalStatus::NotANumber:
      break;
  }
  // NotANumber leaves the switch and reaches this throw, as would any status not handled above.
  throw IoError("", name, Quoted(text) + " is not a number");
}

// Every peak valid and no (angle, mode) twice; the distinct angles, sorted.
std::set<double> CheckedAngles(const MeasuredPeaks& peaks, const std::string& source) {
  // Pairs are compared as exact doubles, so 30 and 30.0000001 are distinct angles and take two
  // columns.
  std::set<std::pair<double, ModeIndex>> seen;
  std::set<double> angles;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    std::string field;
    const std::string where = "peak " + std::to_string(i + 1);
    // PeakProblem names the faulting field in field, which goes into the message after "peak <n>".
    if (const std::string why = PeakProblem(peaks[i], field); !why.empty()) {
      throw IoError(source, where + " " + field, why);
    }
    if (!seen.emplace(peaks[i].angleDeg, peaks[i].mode).second) {
      throw IoError(source, where,
                    "angle " + ShortestText(peaks[i].angleDeg) + " and mode " + ModeName(peaks[i].mode) +
                        " appear twice");
    }
    angles.insert(peaks[i].angleDeg);
  }
  return angles;
}

}  // namespace

void FillMeasuredTable(Form& form, const MeasuredPeaks& peaks, const std::string& source) {
  const std::set<double> angles = CheckedAngles(peaks, source);
  // More than kTableColumns distinct angles are refused before the form is touched, which keeps
  // the all-or-nothing promise.
  if (angles.size() > static_cast<std::size_t>(kTableColumns)) {
    throw IoError(source, "",
                  std::to_string(angles.size()) + " distinct angles; the table has room for " +
                      std::to_string(kTableColumns));
  }
  // Nothing can fail from here on.
  const std::vector<double> ordered(angles.begin(), angles.end());
  // The first ordered.size() columns are checked and given their angle; the rest are unchecked
  // with an empty angle. Every cell is emptied, so a mode with no peak stays blank.
  for (int k = 0; k < kTableColumns; ++k) {
    const TableColumnControls& column = TableColumnControlsOf(k);
    const bool used = k < static_cast<int>(ordered.size());
    form.setChecked(column.include, used);
    form.setText(column.angle, used ? ShortestText(ordered[static_cast<std::size_t>(k)]) : std::string());
    for (const ControlId cell : column.cells) form.setText(cell, "");
  }
  for (const MeasuredPeak& peak : peaks) {
    // Every peak's angle is in ordered, so lower_bound finds it exactly. With angles {10, 25, 40},
    // a peak at 25 gives k = 1, column A2.
    const auto k =
        static_cast<int>(std::lower_bound(ordered.begin(), ordered.end(), peak.angleDeg) - ordered.begin());
    const TableColumnControls& column = TableColumnControlsOf(k);
    form.setText(column.frequency(peak.mode), ShortestText(peak.frequencyGHz));
    form.setText(column.uncertainty(peak.mode), ShortestText(peak.uncertaintyGHz));
  }
}

MeasuredPeaks ReadMeasuredTable(const Form& form) {
  MeasuredPeaks peaks;
  std::map<std::pair<double, ModeIndex>, int> firstColumn;
  for (int k = 0; k < kTableColumns; ++k) {
    const TableColumnControls& column = TableColumnControlsOf(k);
    if (!form.checked(column.include)) continue;
    // A row is read when either of its cells holds text; both cells and the column's angle must
    // then parse.
    for (int row = 0; row < kTableRows; ++row) {
      if (form.text(column.frequency(row)).empty() && form.text(column.uncertainty(row)).empty()) continue;
      MeasuredPeak peak;
      // The angle is parsed only when a row is read, so the angle of a checked column with no
      // filled rows is never checked.
      peak.angleDeg = CellNumber(form, column.angle, CellName(k, "angle"));
      peak.mode = row;
      peak.frequencyGHz = CellNumber(form, column.frequency(row), CellName(k, RowName(row) + " frequency"));
      peak.uncertaintyGHz =
          CellNumber(form, column.uncertainty(row), CellName(k, RowName(row) + " uncertainty"));
      std::string field;
      if (const std::string why = PeakProblem(peak, field); !why.empty()) {
        // PeakProblem's field names are mapped to the cell's name; any field other than the first
        // two is taken to be the uncertainty.
        const std::string cell = field == "angle_deg"       ? "angle"
                                 : field == "frequency_ghz" ? RowName(row) + " frequency"
                                                            : RowName(row) + " uncertainty";
        throw IoError("", CellName(k, cell), why);
      }
      // Remembers the first column for each pair, so the message names both columns, e.g. "is in
      // A2 already".
      const auto [at, added] = firstColumn.emplace(std::make_pair(peak.angleDeg, peak.mode), k);
      if (!added) {
        throw IoError("", CellName(k, "angle"),
                      "angle " + ShortestText(peak.angleDeg) + " with mode " + RowName(row) + " is in A" +
                          std::to_string(at->second + 1) + " already");
      }
      peaks.push_back(peak);
    }
  }
  return peaks;
}

void ImportMeasuredCsvFile(const std::filesystem::path& path, Form& form) {
  FillMeasuredTable(form, LoadMeasuredCsvFile(path), path.string());
}

// Reading the table comes first, so a bad cell throws before SaveMeasuredCsvFile is called.
void ExportMeasuredCsvFile(const std::filesystem::path& path, const Form& form) {
  SaveMeasuredCsvFile(path, ReadMeasuredTable(form));
}

}  // namespace bls
