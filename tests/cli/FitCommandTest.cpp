// ./cli fit: the same fit as the core on the same inputs, the window's
// default table without --data, the data file's rows in their order, and bad
// input refused with exit status 2, one line on standard error and nothing on
// standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "fit/Fit.h"
#include "fit/FitReport.h"
#include "support/Defaults.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

// Puts the "fit" subcommand before the given options. The vector is taken by value, so the
// caller's list is left untouched.
CliRun Fit(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "fit");
  return RunCommandLine(arguments);
}

// The reference result is the core fit run directly on the same values, peaks and free list,
// turned into JSON by the same report function the command uses.
nlohmann::ordered_json CoreFit(const SampleValues& values, const MeasuredPeaks& peaks,
                               const std::vector<FitParameter>& free) {
  return FitReportJson(FitPeaks(BranchModeSolver(), {values, peaks, free}));
}

TEST(FitCommand, PrintsTheCoresFitOfTheWindowsTableAsOneJsonObject) {
  using P = FitParameter;
  SampleValues set = DefaultValues();
  set.thicknessNm = 61.5;
  set.c11Layer = 300;
  struct Case {
    std::vector<std::string> arguments;
    SampleValues values;
    std::vector<FitParameter> free;
  };
  // In the second case --set comes both before and after --free, and the free parameters are named
  // out of order. The expected list keeps the command-line order (c12, thickness, c11), and the
  // values are the defaults with thickness 61.5 and c11 300.
  const Case cases[] = {
      {{"--free", "c11_layer,c12_layer"}, DefaultValues(), {P::C11Layer, P::C12Layer}},
      {{"--set", "thickness_nm=61.5", "--free", "c12_layer,thickness_nm,c11_layer", "--set", "c11_layer=300"},
       set,
       {P::C12Layer, P::ThicknessNm, P::C11Layer}},
  };
  for (const Case& c : cases) {
    const CliRun r = Fit(c.arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // All of standard output must parse as a single JSON document.
    const auto printed = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(printed, CoreFit(c.values, DefaultPeaks(), c.free));
    EXPECT_EQ(r.out.back(), '\n');
  }
}

TEST(FitCommand, ADataFileOfAnyAnglesGivesItsResidualsInTheOrderOfItsRows) {
  const ScratchDirectory folder;
  // These are the file's rows in file order, with mode 1 for S1 and 0 for R. Angles are unsorted,
  // and 60 and 85 each appear with both modes.
  const MeasuredPeaks peaks = {{60, 1, 14.8, 0.3}, {33.5, 0, 8.2, 0.25}, {85, 0, 12.9, 0.3},
                               {60, 0, 11.9, 0.3}, {20, 0, 5.1, 0.2},    {85, 1, 16.1, 0.5}};
  // Rows end in CRLF, and the blank line after the 33.5 row adds no peak.
  WriteBytes(folder.path() / "peaks.csv",
             "angle_deg,mode,frequency_ghz,uncertainty_ghz\r\n60,S1,14.8,0.3\r\n33.5,R,8.2,0.25\r\n\r\n"
             "85,R,12.9,0.3\r\n60,R,11.9,0.3\r\n20,R,5.1,0.2\r\n85,S1,16.1,0.5\r\n");
  const CliRun r = Fit({"--data", (folder.path() / "peaks.csv").string(), "--free", "c11_layer,c12_layer"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto printed = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(printed, CoreFit(DefaultValues(), peaks, {FitParameter::C11Layer, FitParameter::C12Layer}));
  // There is one residual per data row, and the blank line contributes none.
  ASSERT_EQ(printed["residuals"].size(), 6u);
  // Index 1 is the second data row (33.5, R) and index 5 the last (85, S1), so residuals follow
  // the file's order.
  EXPECT_EQ(printed["residuals"][1]["angle_deg"], 33.5);
  EXPECT_EQ(printed["residuals"][5]["mode"], "S1");
}

TEST(FitCommand, BadInputIsRefusedNamingWhatIsWrong) {
  const ScratchDirectory folder;
  const std::string header = "angle_deg,mode,frequency_ghz,uncertainty_ghz\n";
  struct Case {
    std::string csv;  // empty: no --data
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {"", {"--free", "c44_layer"}, "--free: \"c44_layer\" is not one of c11_layer"},
      {"", {"--free", "lambda_nm"}, "--free: \"lambda_nm\""},
      {"", {"--free", "c11_layer,c11_layer"}, "named twice"},
      {"", {"--free", "c11_layer,"}, "--free: \"\""},
      {"", {}, "--free"},
      {"", {"--free", "c11_layer", "--set", "c12_layer=500"}, "c44"},
      {"", {"--free", "c11_layer", "--set", "thickness_nm=abc"}, "thickness_nm"},
      {header + "40,R,9.3,0.2\n4x0,S1,12.5,0.3\n", {"--free", "c11_layer"}, ":3: angle_deg:"},
      {header + "40,R,9.3,0\n", {"--free", "c11_layer"}, ":2: uncertainty_ghz:"},
      {header + "40,R,-9.3,0.2\n", {"--free", "c11_layer"}, ":2: frequency_ghz:"},
      {header + "95,R,9.3,0.2\n", {"--free", "c11_layer"}, ":2: angle_deg:"},
      {header + "0,R,9.3,0.2\n", {"--free", "c11_layer"}, ":2: angle_deg:"},
      {header + "40,S5,9.3,0.2\n", {"--free", "c11_layer"}, ":2: mode:"},
      {header + "40,R,9.3,0.2\n40,R,9.4,0.2\n", {"--free", "c11_layer"}, ":3:"},
      {header + "40,R,9.3,0.2\n", {"--free", "c11_layer,c12_layer"}, "1 peaks cannot fix 2 free parameters"},
      {"\x01\x02\xff", {"--free", "c11_layer"}, "peaks.csv:1:"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    // The same peaks.csv is overwritten for each case that has data.
    if (!c.csv.empty()) {
      WriteBytes(folder.path() / "peaks.csv", c.csv);
      arguments.insert(arguments.end(), {"--data", (folder.path() / "peaks.csv").string()});
    }
    const CliRun r = Fit(arguments);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The first newline is the last character, so the message is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  // For a file that does not exist, only the status and the file's name in the message are
  // checked.
  const CliRun missing = Fit({"--free", "c11_layer", "--data", (folder.path() / "none.csv").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.csv"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace bls::test
