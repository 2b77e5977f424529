// The window's measured table (A1 ... A14, rows R and S_1 ... S_4) as
// measured peaks: filled from an import, read for an export.
#pragma once

#include <filesystem>
#include <string>

#include "form/Form.h"
#include "physics/Measurement.h"

namespace bls {

// Fills the table from `peaks`: their distinct angles in ascending order go
// to A1, A2, ...; each peak's frequency and uncertainty to its mode's row;
// those columns are checked, every other cell of them emptied; the columns
// after them are emptied and unchecked. Texts are the shortest that read
// back as the same numbers. Throws IoError (file `source`) and changes
// nothing when a peak is not valid in the CSV format, an (angle, mode)
// appears twice or there are more than 14 distinct angles. Only the form
// changes: the model takes the table at the next "Take starting data".
void FillMeasuredTable(Form& form, const MeasuredPeaks& peaks, const std::string& source);

// The peaks of the table: for each checked column from A1 to A14, each row
// from R to S_4 whose frequency or uncertainty cell holds text. Those cells
// and the column's angle must hold strict decimal numbers that make a valid
// peak, and no (angle, mode) may appear twice; else IoError names the cell
// ("A3 S1 uncertainty"). Unchecked columns are not read.
MeasuredPeaks ReadMeasuredTable(const Form& form);

// File > Import measured data: LoadMeasuredCsvFile, then FillMeasuredTable.
// On an error nothing changes.
void ImportMeasuredCsvFile(const std::filesystem::path& path, Form& form);

// File > Export measured data: ReadMeasuredTable, then SaveMeasuredCsvFile.
void ExportMeasuredCsvFile(const std::filesystem::path& path, const Form& form);

}  // namespace bls
