#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "physics/CutOffs.h"
#include "physics/ModeBranches.h"
#include "physics/ModePaths.h"

namespace bls::test {
namespace {

struct Row {
  std::string mode, kind;
  double qd = 0, velocity = 0, velocityImag = 0;
  std::string qdText;
};

double ReadDouble(const std::string& text) {
  double x = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << '"' << text << '"';
  return x;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream s(line);
  for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
  return fields;
}

// The CSV of `branches`: the header, then rows of five fields, LF line ends.
std::vector<Row> BranchRows(const std::string& csv) {
  EXPECT_EQ(csv.find('\r'), std::string::npos);
  std::stringstream s(csv);
  std::string line;
  std::getline(s, line);
  EXPECT_EQ(line, "mode,kind,qd,velocity,velocity_imag");
  std::vector<Row> rows;
  while (std::getline(s, line)) {
    const std::vector<std::string> f = Fields(line);
    EXPECT_EQ(f.size(), 5u) << line;
    if (f.size() != 5) continue;
    rows.push_back({f[0], f[1], ReadDouble(f[2]), ReadDouble(f[3]), ReadDouble(f[4]), f[2]});
  }
  EXPECT_TRUE(csv.empty() || csv.back() == '\n');
  return rows;
}

// The default soft layer at the window's 60 degrees and 532 nm (q d =
// 1.2069): det_g's zeros lie near 4094 m/s (R) and 5919 m/s (S1).
TEST(Cli, BranchesPrintTheModesOfTheWindowsStartingValues) {
  const CliRun r = RunCommandLine({"branches", "--qd", "1.2069", "--true-only"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<Row> rows = BranchRows(r.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].mode, "R");
  EXPECT_EQ(rows[1].mode, "S1");
  EXPECT_NEAR(rows[0].velocity, 4094, 2);
  EXPECT_NEAR(rows[1].velocity, 5919, 2);
  for (const Row& row : rows) {
    EXPECT_EQ(row.kind, "true");
    EXPECT_EQ(row.qdText, "1.2069");
    EXPECT_EQ(row.velocityImag, 0);
  }
}

// Without a q d option: the window's dispersion range 0.7 ... 1.45 with 100
// points, the last exactly 1.45. Rows run mode by mode (R, then S1 from its
// cut-off near 0.846 on), q d ascending, and hold exactly the velocities of
// the physics for the starting materials, as shortest round-trip numbers.
TEST(Cli, DefaultGridIsTheWindowsQdRange) {
  const CliRun r = RunCommandLine({"branches", "--true-only"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Row> rows = BranchRows(r.out);
  std::vector<double> grid;
  for (int i = 0; i < 100; ++i) grid.push_back(i == 99 ? 1.45 : 0.7 + (1.45 - 0.7) * i / 99);
  const SecularFunction f(IsotropicMaterial(3970, 496, 168), IsotropicMaterial(10778, 440, 221));
  const ModeBranches expected = TraceModeBranches(f, std::vector<TFloat>(grid.begin(), grid.end()));
  std::size_t i = 0;
  for (const char* mode : {"R", "S1"}) {
    const ModeIndex m = *ParseModeName(mode);
    for (std::size_t k = 0; k < grid.size(); ++k) {
      const std::vector<TFloat>& v = expected.points[k].velocity;
      if (m >= static_cast<ModeIndex>(v.size())) continue;
      ASSERT_LT(i, rows.size());
      EXPECT_EQ(rows[i].mode, mode);
      EXPECT_EQ(rows[i].qd, grid[k]);
      EXPECT_EQ(rows[i].velocity, static_cast<double>(v[m])) << mode << " " << grid[k];
      ++i;
    }
  }
  EXPECT_EQ(i, rows.size());
  EXPECT_GT(rows.size(), 150u);
  EXPECT_EQ(rows.front().qdText, "0.7");
  EXPECT_EQ(rows.back().qdText, "1.45");
  // Shortest text: "0.7", not "0.69999999999999996"; every number reads back.
  for (const Row& row : rows) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, row.qd).ptr;
    EXPECT_EQ(std::string(buffer, end), row.qdText);
  }
}

// A layer of the substrate's own material: R is the substrate's Rayleigh
// velocity (root of the Rayleigh cubic for c44/c11 = 164/496) at every q d,
// and no Sezawa mode exists.
TEST(Cli, LayerOfTheSubstratesMaterialGivesTheRayleighVelocity) {
  const CliRun r =
      RunCommandLine({"branches", "--set", "density_layer=3970", "--set", "c11_layer=496", "--set",
                      "c12_layer=168", "--qd-min", "0.01", "--qd-max", "30", "--points", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  const long double k = 164.0L / 496;
  long double lo = 0, hi = 1;
  for (int i = 0; i < 100; ++i) {
    const long double xi = (lo + hi) / 2;
    (((xi - 8) * xi + (24 - 16 * k)) * xi - 16 * (1 - k) < 0 ? lo : hi) = xi;
  }
  const double vR = static_cast<double>(std::sqrt(164e9L / 3970 * lo));
  const std::vector<Row> rows = BranchRows(r.out);
  ASSERT_EQ(rows.size(), 7u);
  for (const Row& row : rows) {
    EXPECT_EQ(row.mode, "R");
    EXPECT_NEAR(row.velocity / vR, 1, 1e-13);
  }
  EXPECT_EQ(rows.front().qd, 0.01);
  EXPECT_EQ(rows.back().qd, 30);
}

TEST(Cli, QdListIsSortedAndModesAreChosen) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> modeAndQd;
  };
  const Case cases[] = {
      {{"branches", "--qd", "3,0.5,3", "--modes", "S1,R"}, {"R 0.5", "R 3", "S1 3"}},
      {{"branches", "--qd", "3", "--modes", "S2"}, {"S2 3"}},
      {{"branches", "--qd", "3", "--modes", "S7"}, {}},
      {{"branches", "--qd-min", "0.1", "--qd-max", "0.2", "--points", "3"},
       {"R 0.1", "R 0.15000000000000002", "R 0.2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--true-only");
    const CliRun r = RunCommandLine(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> got;
    for (const Row& row : BranchRows(r.out)) got.push_back(row.mode + " " + row.qdText);
    EXPECT_EQ(got, c.modeAndQd) << c.arguments[2];
  }
}

// Past their cut-offs the modes go on as improper rows (velocity_imag 0,
// velocity at most vT_S) and leaky ones (velocity_imag < 0): mode by mode,
// q d ascending, one row per mode and q d, the numbers of the physics. A
// leaky part that ends within the q d asked for (S2 at 0.957 and S3 at 1.241,
// where their velocities reach the substrate's longitudinal one) is a warning
// line on standard error; the exit status stays 0.
TEST(Cli, BranchesGoOnPastTheCutOffsAsImproperAndLeakyRows) {
  const std::vector<double> qd = {0.3, 0.844, 1.2069, 2};
  const CliRun r = RunCommandLine({"branches", "--qd", "2,0.3,0.844,1.2069"});
  ASSERT_EQ(r.status, 0) << r.err;
  const SecularFunction f(IsotropicMaterial(3970, 496, 168), IsotropicMaterial(10778, 440, 221));
  const ModePaths expected = TraceModePaths(f, std::vector<TFloat>(qd.begin(), qd.end()));
  const std::vector<Row> rows = BranchRows(r.out);
  std::size_t i = 0;
  for (const ModePath& path : expected.modes) {
    for (const PathPoint& p : path.points) {
      ASSERT_LT(i, rows.size());
      EXPECT_EQ(rows[i].mode, ModeName(path.mode));
      EXPECT_EQ(rows[i].kind, BranchKindName(p.kind));
      EXPECT_EQ(rows[i].qd, static_cast<double>(p.qd));
      EXPECT_EQ(rows[i].velocity, static_cast<double>(p.velocity.real()));
      EXPECT_EQ(rows[i].velocityImag, static_cast<double>(p.velocity.imag()));
      ++i;
    }
  }
  EXPECT_EQ(i, rows.size());
  const double vT = std::sqrt(164e9 / 3970);
  int improper = 0, leaky = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    if (k > 0 && rows[k - 1].mode == row.mode) {
      EXPECT_LT(rows[k - 1].qd, row.qd) << row.mode;
    }
    if (row.kind == "improper") {
      ++improper;
      EXPECT_EQ(row.velocityImag, 0);
      EXPECT_LE(row.velocity, vT);
    } else if (row.kind == "leaky") {
      ++leaky;
      EXPECT_LT(row.velocityImag, 0);
    } else {
      EXPECT_EQ(row.kind, "true");
      EXPECT_EQ(row.velocityImag, 0);
    }
  }
  EXPECT_EQ(improper, 1);  // S1 at 0.844, between its fold and its cut-off
  EXPECT_GE(leaky, 4);     // S1 at 0.3, S2 at 1.2069 and 2, S3 at 2
  // The warnings of the physics, one line each; vL_S = sqrt(496e9 / 3970).
  std::string warnings;
  for (const BranchWarning& w : expected.warnings) warnings += "warning: " + w.text + "\n";
  EXPECT_EQ(r.err, warnings);
  ASSERT_EQ(expected.warnings.size(), 2u);
  for (const char* start :
       {"warning: S2: the leaky part ends at q*d = ", "warning: S3: the leaky part ends at q*d = "}) {
    EXPECT_NE(r.err.find(start), std::string::npos) << start;
  }
  EXPECT_NE(r.err.find("reaches the substrate's longitudinal velocity 11177.5 m/s\nwarning: S3"),
            std::string::npos);
}

// --true-only prints exactly the true rows of the full listing.
TEST(Cli, TrueOnlyLeavesOutImproperAndLeakyRows) {
  const CliRun all = RunCommandLine({"branches", "--qd-min", "0.1", "--qd-max", "3", "--points", "30"});
  const CliRun only =
      RunCommandLine({"branches", "--qd-min", "0.1", "--qd-max", "3", "--points", "30", "--true-only"});
  ASSERT_EQ(all.status, 0) << all.err;
  ASSERT_EQ(only.status, 0) << only.err;
  std::stringstream lines(all.out);
  std::string expected, line;
  while (std::getline(lines, line)) {
    if (expected.empty() || Fields(line)[1] == "true") expected += line + "\n";
  }
  EXPECT_EQ(only.out, expected);
  EXPECT_LT(only.out.size(), all.out.size());
  EXPECT_EQ(only.err, "");
}

// Cut-offs of the default soft layer (S1, S2, ... ascending) and of a stiff
// layer on a soft substrate (R's upper one), as the physics finds them.
TEST(Cli, CutoffsListEveryCutOffUpToThirty) {
  struct Case {
    std::vector<std::string> arguments;
    Material substrate, layer;
  };
  const Case cases[] = {
      {{"cutoffs"}, IsotropicMaterial(3970, 496, 168), IsotropicMaterial(10778, 440, 221)},
      {{"cutoffs", "--set", "density_substrate=2200", "--set", "c11_substrate=78", "--set",
        "c12_substrate=16", "--set", "density_layer=3500", "--set", "c11_layer=1080", "--set",
        "c12_layer=130"},
       IsotropicMaterial(2200, 78, 16),
       IsotropicMaterial(3500, 1080, 130)},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCommandLine(c.arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected = "mode,qd\n";
    for (const CutOff& cut : FindCutOffs(SecularFunction(c.substrate, c.layer), 30)) {
      char buffer[32];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(cut.qd)).ptr;
      expected += ModeName(cut.mode) + "," + std::string(buffer, end) + "\n";
    }
    EXPECT_EQ(r.out, expected);
  }
  EXPECT_EQ(RunCommandLine({"cutoffs"}).out.substr(0, 12), "mode,qd\nS1,0");
}

// Bad input: exit status 2, one line on standard error naming what is wrong,
// nothing on standard output.
TEST(Cli, BadInputGivesOneLineAndNoOutput) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  const Case cases[] = {
      {{}, "subcommand"},
      {{"fly"}, "\"fly\" is not a command"},
      {{"branches", "--bogus"}, "--bogus"},
      {{"branches", "--set", "c13_layer=1"}, "c13_layer=1"},
      {{"branches", "--set", "c11_layer"}, "c11_layer"},
      {{"branches", "--set", "c11_layer=12x"}, "\"12x\" is not a number"},
      {{"branches", "--set", "c11_layer= 12"}, "\" 12\" is not a number"},
      {{"branches", "--set", "c11_layer="}, "c11_layer"},
      {{"branches", "--set", "thickness_nm=1e5000"}, "out of range"},
      {{"branches", "--set", "lambda_nm=0"}, "lambda_nm: 0 is not positive"},
      {{"branches", "--set", "density_layer=-1"}, "layer: density -1 kg/m3 is not positive"},
      {{"branches", "--set", "c12_substrate=496"}, "substrate: c44 = (c11 - c12)/2 = 0 GPa"},
      {{"branches", "--set", "c12_layer=-220"}, "layer: bulk modulus (c11 + 2 c12)/3 = 0 GPa"},
      {{"branches", "--qd", "0.005"}, "0.005"},
      {{"branches", "--qd", "30.5"}, "30.5"},
      {{"branches", "--qd", "1,,2"}, "\"\" is not a number"},
      {{"branches", "--qd", "nan"}, "\"nan\""},
      {{"branches", "--qd", "0x1p1"}, "0x1p1"},
      {{"branches", "--qd", "1", "--points", "5"}, "--points"},
      {{"branches", "--qd-min", "2", "--qd-max", "1"}, "2 is not below 1"},
      {{"branches", "--qd-min", "1.5"}, "1.5 is not below 1.45"},
      {{"branches", "--points", "1"}, "--points: 1"},
      {{"branches", "--points", "2.5"}, "--points: \"2.5\""},
      {{"branches", "--points", "1000000"}, "--points: 1000000"},
      {{"branches", "--modes", "S0"}, "\"S0\""},
      {{"branches", "--modes", "R,"}, "\"\""},
      {{"cutoffs", "--set", "density_substrate=abc"}, "density_substrate"},
      {{"cutoffs", "--qd", "1"}, "--qd"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCommandLine(c.arguments);
    std::string shown;
    for (const std::string& a : c.arguments) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << "-> " << r.err;
    EXPECT_TRUE(!r.err.empty() && r.err.find('\n') == r.err.size() - 1) << shown << "-> " << r.err;
  }
}

TEST(Cli, HelpListsTheCommands) {
  const CliRun r = RunCommandLine({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* command : {"branches", "cutoffs"})
    EXPECT_NE(r.out.find(command), std::string::npos) << command;
  const CliRun branches = RunCommandLine({"branches", "--help"});
  EXPECT_EQ(branches.status, 0);
  for (const char* text : {"--set", "--qd", "--qd-min", "--qd-max", "--points", "--modes", "--true-only",
                           "lambda_nm", "improper", "leaky", "instrumental and aperture broadening"}) {
    EXPECT_NE(branches.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace bls::test
