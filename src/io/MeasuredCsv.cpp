/*
 * Reads and writes the measured-peak CSV. ParseMeasuredCsv hands the text to a fresh CsvReader,
 * which skips a byte-order mark and blank lines and requires the header before any peak. Each
 * later line is split, its numbers are parsed strictly, and it is checked by PeakProblem. A line
 * whose (angle, mode) was already seen is refused. The first fault throws an IoError with the line
 * and the column name. MeasuredCsv writes the same format back with ShortestText, so a saved file
 * reads back to the same doubles.
 */
#include "io/MeasuredCsv.h"

#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "io/AtomicWrite.h"
#include "io/FileRead.h"
#include "io/IoError.h"
#include "io/NumberFields.h"

namespace bls {

namespace {

// Indexed by field position to name the column in messages; the order matches the header.
constexpr const char* kColumnNames[4] = {"angle_deg", "mode", "frequency_ghz", "uncertainty_ghz"};

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Splits at every comma with no quoting: "a,,b" gives three fields with the middle one empty, and
// a trailing comma adds an empty last field, which the field count or the number check then
// refuses.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

class CsvReader {
 public:
  explicit CsvReader(const std::string& fileName) : fileName_(fileName) {}

  MeasuredPeaks read(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    bool headerSeen = false;
    int lineNumber = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // A last line without a newline consumes the rest of the text.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++lineNumber;
      // Drops the CR of a CR LF ending so that the header and the last field compare exactly.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (IsBlank(line)) continue;
      if (!headerSeen) {
        if (line != kMeasuredCsvHeader) {
          fail(lineNumber, "",
               "the first line must be the header " + std::string(kMeasuredCsvHeader) + ", found " +
                   Quoted(line));
        }
        headerSeen = true;
        continue;
      }
      readPeak(line, lineNumber);
    }
    if (!headerSeen) fail(0, "", std::string("empty: no header ") + kMeasuredCsvHeader);
    return std::move(peaks_);
  }

 private:
  [[noreturn]] void fail(int line, const std::string& field, const std::string& reason) const {
    // Column 0 leaves the column out of the message; the field name points at the cell instead.
    throw IoError(fileName_, line, 0, field, reason);
  }

  double number(std::string_view text, int line, int column) const {
    double value = 0;
    switch (ParseStrictDecimal(text, value)) {
      case DecimalStatus::Ok:
        return value;
      case DecimalStatus::OutOfRange:
        // fail never returns, so this case does not fall through into NotANumber.
        fail(line, kColumnNames[column], Quoted(text) + " is out of range");
      case DecimalStatus::NotANumber:
        break;
    }
    fail(line, kColumnNames[column], Quoted(text) + " is not a number");
  }

  void readPeak(std::string_view line, int lineNumber) {
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 4) {
      fail(lineNumber, "",
           "expected 4 fields, found " + std::to_string(fields.size()) + " in " + Quoted(line));
    }
    MeasuredPeak peak;
    peak.angleDeg = number(fields[0], lineNumber, 0);
    const std::optional<ModeIndex> mode = ParseModeName(fields[1]);
    // Modes above S4 that ParseModeName accepts are refused here too, as the table has no row for
    // them.
    if (!mode || *mode > kHighestTableMode)
      fail(lineNumber, kColumnNames[1], Quoted(fields[1]) + " is no mode (R, S1, S2, S3 or S4)");
    peak.mode = *mode;
    peak.frequencyGHz = number(fields[2], lineNumber, 2);
    peak.uncertaintyGHz = number(fields[3], lineNumber, 3);
    std::string field;
    if (const std::string why = PeakProblem(peak, field); !why.empty()) fail(lineNumber, field, why);
    // Keys are exact doubles: "40" and "40.0" parse to the same key and collide, while 40 and
    // 40.0000001 do not.
    const auto [at, added] = firstLine_.emplace(std::make_pair(peak.angleDeg, peak.mode), lineNumber);
    if (!added) {
      fail(lineNumber, "",
           "angle " + ShortestText(peak.angleDeg) + " and mode " + ModeName(peak.mode) +
               " appear twice (first in line " + std::to_string(at->second) + ")");
    }
    peaks_.push_back(peak);
  }

  const std::string& fileName_;
  MeasuredPeaks peaks_;
  std::map<std::pair<double, ModeIndex>, int> firstLine_;
};

}  // namespace

std::string PeakProblem(const MeasuredPeak& peak, std::string& field) {
  // Written so that a NaN fails each test.
  if (!(peak.angleDeg > 0 && peak.angleDeg <= 90)) {
    field = kColumnNames[0];
    return ShortestText(peak.angleDeg) + " is not in (0, 90] degrees";
  }
  if (peak.mode < 0 || peak.mode > kHighestTableMode) {
    field = kColumnNames[1];
    return "mode " + std::to_string(peak.mode) + " is none of R, S1, S2, S3, S4";
  }
  // The upper bound refuses +infinity, which ParseStrictDecimal never yields but a peak built in
  // code may hold.
  if (!(peak.frequencyGHz > 0 && peak.frequencyGHz <= std::numeric_limits<double>::max())) {
    field = kColumnNames[2];
    return ShortestText(peak.frequencyGHz) + " is not a finite number above 0";
  }
  if (!(peak.uncertaintyGHz > 0 && peak.uncertaintyGHz <= std::numeric_limits<double>::max())) {
    field = kColumnNames[3];
    return ShortestText(peak.uncertaintyGHz) + " is not a finite number above 0";
  }
  return {};
}

MeasuredPeaks ParseMeasuredCsv(std::string_view text, const std::string& fileName) {
  return CsvReader(fileName).read(text);
}

MeasuredPeaks LoadMeasuredCsvFile(const std::filesystem::path& path) {
  return ParseMeasuredCsv(ReadFileLimited(path, kMaxMeasuredCsvBytes), path.string());
}

std::string MeasuredCsv(const MeasuredPeaks& peaks) {
  std::string text = std::string(kMeasuredCsvHeader) + "\n";
  for (const MeasuredPeak& peak : peaks) {
    text += ShortestText(peak.angleDeg) + ',' + ModeName(peak.mode) + ',' + ShortestText(peak.frequencyGHz) +
            ',' + ShortestText(peak.uncertaintyGHz) + '\n';
  }
  return text;
}

void SaveMeasuredCsvFile(const std::filesystem::path& path, const MeasuredPeaks& peaks) {
  WriteFileAtomically(path, MeasuredCsv(peaks));
}

}  // namespace bls
