// The data exports read back to what the plots drew: each CSV is parsed here
// and its rows mapped onto the canvas, independently of the writers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "events/EventsFixture.h"
#include "fitting/ColorBands.h"
#include "fitting/DispersionLineScale.h"
#include "io/DataExport.h"
#include "io/IoError.h"
#include "plotting/PlotAreas.h"
#include "plotting/skala_position_0.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

struct Csv {
  std::string header;
  std::vector<std::vector<double>> rows;
};

// A plain reader: header line, then comma-separated numbers, LF ends.
Csv ParseCsv(const std::string& text) {
  Csv csv;
  std::istringstream in(text);
  std::getline(in, csv.header);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) row.push_back(std::stod(field));
    csv.rows.push_back(row);
  }
  return csv;
}

Csv Exported(const PlotRecord& plots, DataTable table) {
  const ScratchDirectory folder;
  ExportDataTable(plots, table, folder.path() / "out.csv");
  return ParseCsv(ReadBytes(folder.path() / "out.csv"));
}

class DataExportTest : public EventsTest {};

TEST_F(DataExportTest, TheScanRowsAreTheSamplesTheCurveJoins) {
  const ScratchDirectory folder;                   // the scan writes test.txt here
  form().setItemIndex(ControlId::RadioGroup4, 1);  // "Abs"
  form().setText(ControlId::Edit164, "0");
  form().setText(ControlId::Edit178, "2e63");
  events.FormKeyPress(13);
  ASSERT_TRUE(faults.empty());

  const Csv csv = Exported(events.workspace().plots, DataTable::DetGScan);
  EXPECT_EQ(csv.header, "velocity,abs_det_g,re_det_g,im_det_g");
  // v_min 3000, v_step 20, below v_max 6000: 150 samples, 3000 + 20 k exactly.
  ASSERT_EQ(csv.rows.size(), 150u);
  const PixelRect& area = DetGArea();
  const PlotScale scale =
      MakePlotScale(area.left, area.top, area.width - 1, area.height, 3000, 0, 3000, 2e63L);
  int segments = 0;
  for (std::size_t k = 0; k < csv.rows.size(); ++k) {
    const std::vector<double>& row = csv.rows[k];
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], 3000 + 20.0 * static_cast<double>(k));
    EXPECT_NEAR(row[1], std::hypot(row[2], row[3]), 1e-15 * row[1]);
    // Every segment whose ends lie inside starts on a drawn pixel.
    if (k + 1 < csv.rows.size() && k > 0 && row[1] > 0 && row[1] < 2e63 && csv.rows[k + 1][1] > 0 &&
        csv.rows[k + 1][1] < 2e63) {
      std::int32_t px = 0, py = 0;
      ToPixel(scale, row[0], row[1], px, py);
      EXPECT_NE(canvas().pixel(px, py), clSilver) << "v = " << row[0];
      ++segments;
    }
  }
  EXPECT_GT(segments, 20);
}

TEST_F(DataExportTest, TheDotRowsAreTheRedDotsOfTheDispersionPlot) {
  form().setText(ControlId::Edit188, "6");  // theta_step: a quick run
  events.Button4Click();
  ASSERT_TRUE(faults.empty());

  const Csv csv = Exported(events.workspace().plots, DataTable::DispersionDots);
  EXPECT_EQ(csv.header, "qd,velocity");
  ASSERT_FALSE(csv.rows.empty());
  const PlotScale scale = DispersionLineScale(model());
  for (const std::vector<double>& row : csv.rows) {
    ASSERT_EQ(row.size(), 2u);
    EXPECT_TRUE(0.7 < row[0] && row[0] < 1.45 && 3000 < row[1] && row[1] < 6000) << row[0] << " " << row[1];
    std::int32_t px = 0, py = 0;
    // The CSV's q*d times 100 is the plot's world x; a dot is 2 x 2 pixels.
    ToPixel(scale, 100 * static_cast<TFloat>(row[0]), row[1], px, py);
    EXPECT_EQ(canvas().pixel(px, py), clRed) << row[0] << " " << row[1];
    EXPECT_EQ(canvas().pixel(px + 1, py + 1), clRed) << row[0] << " " << row[1];
  }
  // Every red pixel of the plot belongs to a dot of the CSV.
  int red = 0;
  const PixelRect& area = DispersionArea();
  for (int y = area.top; y < area.top + area.height; ++y)
    for (int x = area.left; x < area.left + area.width; ++x) red += canvas().pixel(x, y) == clRed;
  EXPECT_LE(red, 4 * static_cast<int>(csv.rows.size()));
  EXPECT_GE(red, static_cast<int>(csv.rows.size()));

  // A refresh erases the dots, and the export has none to write.
  events.Button1Click();
  EXPECT_THROW(ExportDataTable(events.workspace().plots, DataTable::DispersionDots, "unused.csv"), IoError);
}

TEST_F(DataExportTest, TheMapRowsPaintTheMapAgain) {
  const ScratchDirectory folder;
  form().setItemIndex(ControlId::RadioGroup5, 0);  // "S"
  events.Button6Click();
  ASSERT_TRUE(faults.empty());

  const Csv csv = Exported(events.workspace().plots, DataTable::Map);
  EXPECT_EQ(csv.header, "x,y,value");
  ASSERT_GT(csv.rows.size(), 10u);
  // The default pair is c11_S across, c12_S up: both within the sliders'
  // +-40 % of 496 and 168 GPa.
  const MapFrame& frame = events.workspace().plots.map;
  const PixelRect& area = MapArea();
  const PlotScale scale = MakePlotScale(area.left, area.top, area.width, area.height, frame.xMin, frame.yMin,
                                        frame.xRange, frame.yRange);
  // The rows painted over a window as the refresh of the start left it.
  Canvas replay;
  refreshWindow(replay);
  for (const std::vector<double>& row : csv.rows) {
    ASSERT_EQ(row.size(), 3u);
    EXPECT_TRUE(0.6 * 496 <= row[0] && row[0] <= 1.4 * 496) << row[0];
    EXPECT_TRUE(0.6 * 168 <= row[1] && row[1] <= 1.4 * 168 + 1) << row[1];
    if (const auto color = BandColor(row[2])) {
      std::int32_t px = 0, py = 0;
      ToPixel(scale, row[0], row[1], px, py);
      replay.setBrushColor(*color);
      replay.fillRect(px, py, px + frame.cellPixels, py + frame.cellPixels);
    }
  }
  // Inside the map area, apart from the black grid and frame drawn over the
  // cells, the canvas holds what the rows paint. The constants are written
  // as doubles: where one lies a rounding away from a pixel boundary, its
  // cell's edge moves by a column.
  int same = 0;
  for (int y = area.top; y < area.top + area.height; ++y) {
    for (int x = area.left; x < area.left + area.width; ++x) {
      const Rgb drawn = canvas().pixel(x, y);
      if (drawn == clBlack) continue;
      if (drawn == replay.pixel(x, y)) {
        ++same;
      } else {
        EXPECT_TRUE(drawn == replay.pixel(x - 1, y) || drawn == replay.pixel(x + 1, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(same, area.width * area.height * 9 / 10);
}

TEST_F(DataExportTest, AFailedExportLeavesThePreviousFileAndNothingShownIsRefused) {
  const ScratchDirectory folder;
  const std::filesystem::path target = folder.path() / "scan.csv";
  // Nothing drawn since the start: nothing to export, the file untouched.
  WriteBytes(target, "old\n");
  for (const DataTable table : {DataTable::DetGScan, DataTable::DispersionDots, DataTable::Map}) {
    EXPECT_THROW(ExportDataTable(events.workspace().plots, table, target), IoError);
  }
  EXPECT_EQ(ReadBytes(target), "old\n");

  events.FormKeyPress(13);
  {
    const FileSizeLimit limit(64);  // the scan's CSV is some 12 kB
    EXPECT_THROW(ExportDataTable(events.workspace().plots, DataTable::DetGScan, target), IoError);
  }
  EXPECT_EQ(ReadBytes(target), "old\n");
  EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"scan.csv", "test.txt"}));
}

}  // namespace
}  // namespace bls::test
