/*
 * Tests moving the measured-peak table between a Form, peak lists and CSV files. Helpers list
 * every angle and cell edit column by column, plus each column's include box, so one comparison
 * can cover the whole table. A scrambled form, with a distinct text in every edit and every box
 * checked, is the starting point before an import. Any cell that a fill or an import leaves
 * untouched then shows up as a mismatch. Refused imports must throw an IoError and leave that
 * scrambled form exactly as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/MeasuredTable.h"
#include "io/IoError.h"
#include "io/MeasuredCsv.h"
#include "io/TablePeaks.h"
#include "support/Defaults.h"
#include "support/Files.h"
#include "support/Peaks.h"
#include "support/ScratchDirectory.h"

namespace bls::test {

namespace {

using enum ControlId;

// The edits of the table (angles and cells) and its include boxes.
std::vector<ControlId> TableEdits() {
  std::vector<ControlId> ids;
  // Each column contributes its angle edit first, then its cells, so Scrambled numbers the edits
  // column by column.
  for (int k = 0; k < kTableColumns; ++k) {
    const TableColumnControls& column = TableColumnControlsOf(k);
    ids.push_back(column.angle);
    ids.insert(ids.end(), column.cells.begin(), column.cells.end());
  }
  return ids;
}

std::vector<ControlId> TableBoxes() {
  std::vector<ControlId> ids;
  for (int k = 0; k < kTableColumns; ++k) ids.push_back(TableColumnControlsOf(k).include);
  return ids;
}

// The control name is streamed with each failure so a mismatch names the exact edit or box.
void ExpectSameTable(const Form& actual, const Form& expected) {
  for (const ControlId id : TableEdits()) EXPECT_EQ(actual.text(id), expected.text(id)) << ControlName(id);
  for (const ControlId id : TableBoxes())
    EXPECT_EQ(actual.checked(id), expected.checked(id)) << ControlName(id);
}

// A table with something in every cell, every column checked.
Form Scrambled() {
  Form form;
  int n = 0;
  // Texts "x1", "x2", … are all different, so a cell copied to the wrong place or left over is
  // detected.
  for (const ControlId id : TableEdits()) form.setText(id, "x" + std::to_string(++n));
  for (const ControlId id : TableBoxes()) form.setChecked(id, true);
  return form;
}

TEST(TablePeaks, TheDefaultTableReadsAsItsEighteenPeaks) {
  // The layout's default data: A1 ... A9, R and S_1, in column order.
  EXPECT_EQ(ReadMeasuredTable(Form()), DefaultPeaks());
}

TEST(TablePeaks, ImportingTheExportOfTheDefaultTableGivesTheDefaults) {
  const ScratchDirectory folder;
  // Importing into a scrambled form checks that the import overwrites every edit and box, not only
  // the cells in the file.
  ExportMeasuredCsvFile(folder.path() / "defaults.csv", Form());
  Form form = Scrambled();
  ImportMeasuredCsvFile(folder.path() / "defaults.csv", form);
  ExpectSameTable(form, Form());
}

TEST(TablePeaks, ImportFillsAscendingAnglesFromA1AndClearsTheRest) {
  const MeasuredPeaks peaks = {{70, 0, 12.5, 0.3}, {45, 3, 30.25, 1}, {60, 1, 14.8, 0.3}, {45, 0, 9.8, 0.2}};
  Form form = Scrambled();
  FillMeasuredTable(form, peaks, "p.csv");
  Form expected;
  // The expected form starts fully cleared and unchecked, because a fill clears everything it does
  // not set.
  for (const ControlId id : TableEdits()) expected.setText(id, "");
  for (const ControlId id : TableBoxes()) expected.setChecked(id, false);
  // A1 = 45 (R and S_3), A2 = 60 (S_1), A3 = 70 (R).
  for (const ControlId id : {CheckBox1, CheckBox2, CheckBox3}) expected.setChecked(id, true);
  expected.setText(Edit15, "45");
  expected.setText(Edit2, "9.8");
  expected.setText(Edit10, "0.2");
  expected.setText(Edit8, "30.25");
  expected.setText(Edit13, "1");
  expected.setText(Edit27, "60");
  expected.setText(Edit30, "14.8");
  expected.setText(Edit31, "0.3");
  expected.setText(Edit49, "70");
  expected.setText(Edit50, "12.5");
  expected.setText(Edit51, "0.3");
  ExpectSameTable(form, expected);
  // Reading it back gives the peaks by column, then row.
  const MeasuredPeaks sorted = {peaks[3], peaks[1], peaks[2], peaks[0]};
  EXPECT_EQ(ReadMeasuredTable(form), sorted);
}

TEST(TablePeaks, ImportRefusingPeaksChangesNothing) {
  MeasuredPeaks fifteen;
  for (int i = 1; i <= 15; ++i) fifteen.push_back({5.0 * i, 0, 10, 0.1});
  MeasuredPeaks fourteen(fifteen.begin(), fifteen.end() - 1);
  // Fourteen angles, 5 to 70 in steps of 5, plus one extra mode at 5. This shows the limit counts
  // distinct angles, not peaks.
  fourteen.push_back({5, 1, 12, 0.2});  // a second mode at a known angle: still 14 angles
  const std::pair<MeasuredPeaks, const char*> refused[] = {
      {fifteen, "15 distinct angles"},    {{{40, 0, 9.3, 0.2}, {40, 0, 9.4, 0.2}}, "twice"},
      {{{40, 5, 9.3, 0.2}}, "none of R"}, {{{0, 0, 9.3, 0.2}}, "(0, 90]"},
      {{{40, 0, 9.3, -0.2}}, "above 0"},
  };
  for (const auto& [peaks, reason] : refused) {
    Form form = Scrambled();
    try {
      FillMeasuredTable(form, peaks, "in.csv");
      ADD_FAILURE() << reason;
    } catch (const IoError& error) {
      EXPECT_EQ(error.file(), "in.csv");
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
    // Comparing with a fresh Scrambled() works because it is deterministic, and it proves a
    // refusal writes nothing.
    ExpectSameTable(form, Scrambled());
  }
  Form form;
  FillMeasuredTable(form, fourteen, "in.csv");
  EXPECT_TRUE(form.checked(CheckBox20));
  // The fourteenth angle, 70, lands in the last column the test expects to be filled.
  EXPECT_EQ(form.text(Edit152), "70");
}

TEST(TablePeaks, ExportNamesTheCellThatIsNoValidPeak) {
  struct Case {
    ControlId cell;
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {Edit2, "abc", "A1 R frequency"},     {Edit10, "", "A1 R uncertainty"},  // half a row
      {Edit11, "0,3", "A1 S1 uncertainty"}, {Edit27, "", "A2 angle"},         {Edit49, "95", "A3 angle"},
      {Edit72, "-11.3", "A4 R frequency"},  {Edit49, "45", "A3 angle"},  // the angle of A2 again
      {Edit12, "0.1", "A1 S2 frequency"},  // an uncertainty without its frequency
  };
  for (const Case& c : cases) {
    Form form;
    // Only the one cell is changed from the default table, so the error must come from that cell.
    form.setText(c.cell, c.text);
    try {
      ReadMeasuredTable(form);
      ADD_FAILURE() << c.field;
    } catch (const IoError& error) {
      EXPECT_EQ(error.field(), c.field) << error.what();
    }
  }
  // Unchecked columns are not read, whatever they hold.
  Form form;
  form.setChecked(CheckBox1, false);
  form.setText(Edit2, "abc");
  form.setText(Edit60, "garbage");
  // The default table reads as 18 peaks, so 16 means the two peaks in column A1 were skipped
  // without its bad text raising an error.
  EXPECT_EQ(ReadMeasuredTable(form).size(), 16u);
}

}  // namespace
}  // namespace bls::test
