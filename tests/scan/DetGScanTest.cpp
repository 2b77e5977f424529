#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "events/Sequences.h"
#include "model/Conventions.h"
#include "model/DetG.h"
#include "numeric/Faults.h"
#include "scan/DetGScan.h"
#include "support/Defaults.h"
#include "support/Files.h"
#include "support/RecordingMonitor.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

// q of the default scan ("Angle_5", 60 degrees, 532 nm), formed independently
// of the scan: 4 pi taken as 12.566368, multiplied first, divided last.
TFloat DefaultWaveVector() {
  const TFloat theta = 60 * static_cast<TFloat>(kDegreesToRadians);
  const TFloat lambdaM = 532 * static_cast<TFloat>(1e-9);
  return std::sin(theta) * static_cast<TFloat>(12.566368) / lambdaM;
}

std::string Record(TFloat v, TZespol d) {
  return FormatSignificant(static_cast<double>(v), 10) + "  " +
         FormatSignificant(static_cast<double>(Modulus(d)), 10);
}

class DetGScanTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeDefaults(ws); }
  void setRange(const char* vMin, const char* vMax, const char* vStep) {
    ws.form.setText(ControlId::Edit180, vMin);
    ws.form.setText(ControlId::Edit181, vMax);
    ws.form.setText(ControlId::Edit179, vStep);
  }
  ScratchDirectory directory;
  Workspace ws;
};

TEST_F(DetGScanTest, DefaultScanSamples3000To5980AndWritesOneCrLfRecordEach) {
  scanDetG(ws);
  const std::string bytes = ReadBytes("test.txt");
  const std::vector<std::string> lines = CrLfLines(bytes);
  ASSERT_EQ(lines.size(), 150u);

  // Reference values from a workspace of its own, at the velocities and the
  // wave vector the scan must use.
  Workspace reference;
  TakeDefaults(reference);
  const TFloat q = DefaultWaveVector();
  EXPECT_EQ(lines.front(), Record(3000, EvaluateDetG(reference, 3000, q)));
  EXPECT_EQ(lines[1].substr(0, 6), "3020  ");
  const TZespol last = EvaluateDetG(reference, 5980, q);
  EXPECT_EQ(lines.back(), Record(5980, last));

  EXPECT_EQ(ws.model.waveNumber, q);
  EXPECT_EQ(ws.model.detG, last);
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit48), FormatComplex(last, 1, 10));
  EXPECT_EQ(ws.model.lambdaM, 532 * static_cast<TFloat>(1e-9));
  EXPECT_EQ(ws.model.selectedAngle, 60 * static_cast<TFloat>(kDegreesToRadians));
  // The first grid velocity that is not below v_max.
  EXPECT_EQ(ws.model.phaseVelocity, 6000);
  EXPECT_EQ(ws.model.scanVMin, 3000);
  EXPECT_EQ(ws.model.scanVMax, 6000);
  EXPECT_EQ(ws.model.scanVStep, 20);

  // The file holds the latest scan only, never an appended copy.
  scanDetG(ws);
  EXPECT_EQ(ReadBytes("test.txt"), bytes);
}

struct GridCase {
  const char* vMin;
  const char* vMax;
  const char* vStep;
  std::vector<std::string> velocities;
};

TEST_F(DetGScanTest, GridRunsStrictlyBelowVMax) {
  const GridCase cases[] = {
      {"3000", "3050", "20", {"3000", "3020", "3040"}},
      {"3000", "3002", "0.5", {"3000", "3000.5", "3001", "3001.5"}},
      {"4000", "3000", "20", {}},
      // Without samples the step does not matter.
      {"4000", "3000", "0", {}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(std::string(c.vMin) + " .. " + c.vMax + " step " + c.vStep);
    setRange(c.vMin, c.vMax, c.vStep);
    ws.form.setText(ControlId::MaskEdit48, "previous");
    scanDetG(ws);
    ASSERT_TRUE(std::filesystem::is_regular_file("test.txt"));
    std::vector<std::string> velocities;
    for (const std::string& line : CrLfLines(ReadBytes("test.txt"))) {
      velocities.push_back(line.substr(0, line.find("  ")));
    }
    EXPECT_EQ(velocities, c.velocities);
    if (c.velocities.empty()) {
      EXPECT_EQ(ws.form.text(ControlId::MaskEdit48), "previous");
    }
  }
}

// A shorter scan, or one that stops at a fault, leaves nothing of the longer
// one before it.
TEST_F(DetGScanTest, AShorterScanLeavesNoTailOfTheLongerOne) {
  scanDetG(ws);
  ASSERT_EQ(CrLfLines(ReadBytes("test.txt")).size(), 150u);
  setRange("3000", "3050", "20");
  scanDetG(ws);
  EXPECT_EQ(CrLfLines(ReadBytes("test.txt")).size(), 3u);

  setRange("3000", "6000", "20");
  scanDetG(ws);
  ws.form.setText(ControlId::Edit4, "0");  // faults before the first sample
  EXPECT_THROW(scanDetG(ws), FloatingPointFault);
  EXPECT_EQ(ReadBytes("test.txt"), "");
}

// A reader may watch the file while a scan runs, and the program may be
// killed midway: the file then holds whole lines of the latest scan, from its
// first, and nothing of the longer scan before it. The child process is
// killed at the scan's first progress report, 4096 samples in.
TEST_F(DetGScanTest, AScanKilledMidwayLeavesAPrefixOfItselfOnly) {
  setRange("3000", "6000", "0.25");  // 12000 lines of another scan
  scanDetG(ws);
  setRange("3000", "6000", "0.5");  // 6000 samples

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RecordingMonitor monitor;
    monitor.onReport = [](int) { raise(SIGKILL); };
    ws.run.monitor = &monitor;
    scanDetG(ws);
    _exit(1);  // not killed: the scan never reported
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  const std::string killed = ReadBytes("test.txt");

  scanDetG(ws);
  const std::string whole = ReadBytes("test.txt");
  ASSERT_EQ(CrLfLines(whole).size(), 6000u);
  EXPECT_EQ(CrLfLines(killed).size(), 4096u);
  EXPECT_TRUE(whole.compare(0, killed.size(), killed) == 0) << "not a prefix of the scan";
}

TEST_F(DetGScanTest, EqualVelocityBoundsFaultInThePlotScaleWithAnEmptyFile) {
  setRange("3000", "3000", "20");
  ws.form.setText(ControlId::MaskEdit48, "previous");
  EXPECT_THROW(scanDetG(ws), FloatingPointFault);
  ASSERT_TRUE(std::filesystem::is_regular_file("test.txt"));
  EXPECT_EQ(ReadBytes("test.txt"), "");
  EXPECT_EQ(ws.form.text(ControlId::MaskEdit48), "previous");
}

TEST_F(DetGScanTest, EndlessOrUncountableScansAreRefusedBeforeAnythingHappens) {
  struct Refused {
    const char* vMin;
    const char* vMax;
    const char* vStep;
  };
  const Refused cases[] = {
      {"3000", "6000", "0"},
      {"3000", "6000", "-20"},
      {"3000", "6000", ""},
      // 1e19 samples, more than a 64-bit count holds; every step advances.
      {"3000", "1e20", "10"},
      // A step far below one unit in the last place of 1e20: adding it would
      // leave the velocity where it is.
      {"1e20", "1.000000000000001e20", "1"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.vMin) + " .. " + c.vMax + " step " + c.vStep);
    setRange(c.vMin, c.vMax, c.vStep);
    ws.form.setText(ControlId::MaskEdit48, "previous");
    const auto revision = ws.canvas.revision();
    EXPECT_THROW(scanDetG(ws), OperationRefused);
    EXPECT_FALSE(std::filesystem::exists("test.txt"));
    EXPECT_EQ(ws.canvas.revision(), revision);
    EXPECT_EQ(ws.form.text(ControlId::MaskEdit48), "previous");
  }
}

TEST_F(DetGScanTest, ZeroLaserLineFaultsClosesTheFileAndTheNextScanWorks) {
  const int descriptors = OpenDescriptors();
  ws.form.setText(ControlId::Edit4, "0");
  try {
    scanDetG(ws);
    ADD_FAILURE() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_STREQ(fault.what(), kDivisionByZeroText);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_EQ(ReadBytes("test.txt"), "");

  ws.form.setText(ControlId::Edit4, "532");
  scanDetG(ws);
  EXPECT_EQ(CrLfLines(ReadBytes("test.txt")).size(), 150u);
}

TEST_F(DetGScanTest, MinLgWithoutLogarithmFaultsInsteadOfDrawing) {
  for (const char* text : {"0", "-1e55"}) {
    SCOPED_TRACE(text);
    ws.form.setText(ControlId::Edit184, text);
    const int descriptors = OpenDescriptors();
    try {
      scanDetG(ws);
      ADD_FAILURE() << "no fault";
    } catch (const FloatingPointFault& fault) {
      EXPECT_STREQ(fault.what(), kInvalidOperationText);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
}

TEST_F(DetGScanTest, UnwritableScanFileChangesNothingElse) {
  scanDetG(ws);
  const std::vector<Rgb> pixels = ws.canvas.pixels();
  const std::string shown = ws.form.text(ControlId::MaskEdit48);

  std::filesystem::remove("test.txt");
  std::filesystem::create_directory("test.txt");
  Workspace blocked;
  TakeDefaults(blocked);
  EXPECT_NO_THROW(scanDetG(blocked));
  EXPECT_TRUE(std::filesystem::is_directory("test.txt"));
  EXPECT_EQ(blocked.form.text(ControlId::MaskEdit48), shown);
  EXPECT_TRUE(blocked.canvas.pixels() == pixels);
}

}  // namespace
}  // namespace bls::test
