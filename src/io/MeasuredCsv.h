// Measured BLS peaks as CSV, the format of the measured-data import and
// export and of `./cli fit --data`:
//
//   angle_deg,mode,frequency_ghz,uncertainty_ghz
//   40,R,9.3,0.2
//   40,S1,12.5,0.3
//
// The header exactly so; then one peak a line: the angle of incidence in
// degrees, 0 < angle <= 90; the mode R, S1, S2, S3 or S4; the frequency and
// its one-standard-deviation uncertainty in GHz, both > 0. Numbers are
// decimal (sign, digits, point, exponent) and fill their field: no blanks.
// Lines end in LF or CR LF; blank lines are ignored anywhere; a UTF-8
// byte-order mark at the start is skipped. No (angle, mode) appears twice.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "physics/Measurement.h"

namespace bls {

inline constexpr const char* kMeasuredCsvHeader = "angle_deg,mode,frequency_ghz,uncertainty_ghz";
// The highest mode the format and the window's table know: S4.
inline constexpr ModeIndex kHighestTableMode = 4;
// About 40 000 lines: far more peaks than any measurement.
inline constexpr std::size_t kMaxMeasuredCsvBytes = std::size_t{1} << 20;

// The peaks of a CSV text, in the order of its lines. Throws IoError naming
// `fileName`, the line and the field (column name) of the first fault.
MeasuredPeaks ParseMeasuredCsv(std::string_view text, const std::string& fileName);

// ReadFileLimited (kMaxMeasuredCsvBytes) and ParseMeasuredCsv.
MeasuredPeaks LoadMeasuredCsvFile(const std::filesystem::path& path);

// The CSV text of the peaks in their order: the header, then one line each
// with LF line ends, every number in the shortest text that reads back as
// exactly the same double.
std::string MeasuredCsv(const MeasuredPeaks& peaks);

// MeasuredCsv written with WriteFileAtomically.
void SaveMeasuredCsvFile(const std::filesystem::path& path, const MeasuredPeaks& peaks);

// Why a peak cannot be in the format; empty when it can. `field` receives
// the column at fault.
std::string PeakProblem(const MeasuredPeak& peak, std::string& field);

}  // namespace bls
