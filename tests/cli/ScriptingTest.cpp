// The command line as a script of the window: --project, --control and --set
// in that order, and the commands scan, map and project.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "events/FormEvents.h"
#include "fitting/Correlator.h"
#include "fitting/MapTables.h"
#include "io/ProjectFile.h"
#include "model/HandyMode.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

using enum ControlId;

double ReadDouble(const std::string& text) {
  double x = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << '"' << text << '"';
  return x;
}

// The window's own scan: the same inputs typed, the "det_g" button, the file
// it wrote; the command line prints the same bytes and writes no file.
TEST(Scripting, ScanPrintsWhatTheDetGButtonWritesToTheScanFile) {
  const ScratchDirectory folder;
  FormEvents window;
  Form& form = window.workspace().form;
  form.setText(Edit180, "3500");
  form.setText(Edit181, "6200.5");
  form.setText(Edit179, "12.5");
  form.setText(Edit4, "514.5");
  window.selectItem(RadioGroup3, 6);
  window.Button7Click();
  const std::string written = ReadBytes("test.txt");
  ASSERT_GT(written.size(), 100u);
  std::filesystem::remove("test.txt");

  const CliRun r =
      RunCommandLine({"scan", "--control", "Edit180=3500", "--control", "Edit181=6200.5", "--control",
                      "Edit179=12.5", "--control", "RadioGroup3=6", "--set", "lambda_nm=514.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, written);
  EXPECT_FALSE(std::filesystem::exists("test.txt"));
  // (6200.5 - 3500) / 12.5 = 216.04: samples 3500 + 12.5 k for k = 0 ... 216.
  EXPECT_EQ(CrLfLines(r.out).size(), 217u);
  EXPECT_EQ(r.out.substr(0, 6), "3500  ");
}

// Project, then --control, then --set: each later one wins; --set shows the
// constant it replaces as the slider would, with the material's c44.
TEST(Scripting, ProjectThenControlsThenSettings) {
  const ScratchDirectory folder;
  {
    FormEvents saved;
    saved.workspace().form.setText(Edit4, "600");
    saved.workspace().form.setText(Edit6, "70");
    saved.workspace().form.setText(Edit180, "3100");
    saved.workspace().form.setText(Edit5, "3000");
    SaveProjectFile("p.json", saved.workspace().form, saved.workspace().model);
  }
  const CliRun r = RunCommandLine({"project", "--project", "p.json", "--control", "Edit4=633", "--control",
                                   "Edit6=80", "--set", "thickness_nm=90.5", "--set", "c11_layer=500.125"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Project p = ParseProject(r.out, "stdout");
  EXPECT_EQ(p.form.text(Edit180), "3100");  // from the project
  EXPECT_EQ(p.form.text(Edit4), "633");     // --control over the project
  EXPECT_EQ(p.form.text(Edit6), "90.5");    // --set over --control
  EXPECT_EQ(p.model.c11LayMod, 500.125L);
  EXPECT_EQ(p.model.c12LayMod, 221);           // the default, untouched
  EXPECT_EQ(p.model.c44LayMod, 139.5625L);     // (500.125 - 221) / 2
  EXPECT_EQ(p.form.text(MaskEdit2), "500.1");  // four digits, as the slider shows it
  EXPECT_EQ(p.form.text(MaskEdit4), "139.6");
  EXPECT_EQ(p.form.position(ScrollBar9), 0);  // the slider stays

  // The other commands compute with the same window: the project's layer
  // density, the constant set.
  const CliRun cut = RunCommandLine({"cutoffs", "--project", "p.json", "--set", "c11_layer=500.125"});
  const CliRun same =
      RunCommandLine({"cutoffs", "--set", "density_layer=3000", "--set", "c11_layer=500.125"});
  const CliRun other = RunCommandLine({"cutoffs", "--set", "c11_layer=500.125"});
  ASSERT_EQ(cut.status, 0) << cut.err;
  EXPECT_NE(same.out, other.out);
  EXPECT_EQ(cut.out, same.out);
}

// Bad input: exit status 2, one line naming it, nothing on standard output.
TEST(Scripting, BadInputNamesItselfAndPrintsNothing) {
  const ScratchDirectory folder;
  WriteBytes("broken.json", "{\"format\": \"muraxo-project\",\n\"version\": 7}\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  const Case cases[] = {
      {{"scan", "--control", "MaskEdit41=1"}, "MaskEdit41"},
      {{"project", "--control", "Edit999=1"}, "Edit999"},
      {{"map", "--control", "CheckBox22=2"}, "CheckBox22"},
      {{"scan", "--control", "RadioGroup3=14"}, "RadioGroup3"},
      {{"project", "--control", "Edit4"}, "Edit4"},
      {{"branches", "--project", "missing.json"}, "missing.json"},
      {{"scan", "--project", "broken.json"}, "broken.json:2"},
      {{"map", "--paint", "chi2"}, "--paint"},
      {{"map", "--control", "RadioGroup1=3", "--control", "RadioGroup2=0"}, "RadioGroup1"},
      {{"project", "--set", "c11_layer=4x"}, "c11_layer"},
      {{"scan", "--set", "lambda_nm=-1"}, "lambda_nm"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCommandLine(c.arguments);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_EQ(r.out, "") << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists("test.txt"));
}

// The map's cells in painting order: columns of x, rows of y ascending in
// each, and each value the g correlator evaluated on its own for the cell's
// constants.
TEST(Scripting, MapPrintsEveryCellWithItsCorrelator) {
  const ScratchDirectory folder;
  const CliRun r = RunCommandLine(
      {"map", "--control", "RadioGroup1=2", "--control", "RadioGroup2=3", "--control", "RadioGroup5=0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists("test.txt"));
  std::stringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  ASSERT_EQ(line, "x,y,value");
  struct Cell {
    double x, y, g;
  };
  std::vector<Cell> cells;
  while (std::getline(lines, line)) {
    const std::size_t a = line.find(','), b = line.find(',', a + 1);
    cells.push_back({ReadDouble(line.substr(0, a)), ReadDouble(line.substr(a + 1, b - a - 1)),
                     ReadDouble(line.substr(b + 1))});
  }
  // c11 and c12 of the layer from 0.6 to 1.4 times their starting values 440
  // and 221 GPa in steps of 0.8 * 440 / 42 = 8.38 GPa on both axes: some 40
  // columns of some 21 rows.
  const double step = 0.8 * 440 / 42;
  ASSERT_GT(cells.size(), 38u * 19u);
  ASSERT_LT(cells.size(), 42u * 23u);
  EXPECT_NEAR(cells.front().x, 0.6 * 440, 0.5);
  EXPECT_GT(cells.front().y, 0.6 * 221);
  EXPECT_LT(cells.back().x, 1.4 * 440);
  EXPECT_LT(cells.back().y, 1.4 * 221 + step);
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const bool sameColumn = cells[i].x == cells[i - 1].x;
    ASSERT_TRUE(sameColumn ? cells[i].y > cells[i - 1].y : cells[i].x > cells[i - 1].x) << i;
  }

  FormEvents window;
  window.setThreadCount(1);
  for (const std::size_t i : {std::size_t{0}, cells.size() / 2, cells.size() - 1}) {
    SetModifiedConstant(window.workspace(), ScrollBar9, static_cast<TFloat>(cells[i].x));
    SetModifiedConstant(window.workspace(), ScrollBar10, static_cast<TFloat>(cells[i].y));
    evaluateGCorrelator(window.workspace());
    const double g = static_cast<double>(window.workspace().model.gCorrelator);
    EXPECT_NEAR(cells[i].g, g, 1e-9 * std::fabs(g)) << i;
  }
}

}  // namespace
}  // namespace bls::test
