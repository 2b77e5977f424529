// The window's exports write what the command line prints.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "cli/SystemInputs.h"
#include "io/DataExport.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

// The command's printed CSV is the reference. The same paths are then traced through the core API
// and exported to a file, and the two must match byte for byte.
TEST(Exports, BranchesFileIsTheOutputOfCliBranches) {
  const CliRun printed = RunCommandLine({"branches", "--qd", "0.5,1.2069,3", "--set", "c11_layer=400"});
  ASSERT_EQ(printed.status, 0) << printed.err;

  cli::WindowOptions window;
  // This is the same setting as the command's --set, so PreparedInputs gives the substrate and
  // layer the command computes with.
  window.settings = {"c11_layer=400"};
  const cli::SystemInputs inputs = cli::PreparedInputs(window);
  const SecularFunction f(cli::SubstrateOf(inputs), cli::LayerOf(inputs));
  PathOptions options;
  // The byte comparison below holds only if these options trace the same paths the command traces
  // for --qd.
  options.cutOffLimit = 30;
  const ModePaths paths = TraceModePaths(f, {0.5L, static_cast<TFloat>(1.2069), 3.0L}, options);
  const ScratchDirectory folder;
  ExportBranches(paths, folder.path() / "branches.csv");
  EXPECT_EQ(ReadBytes(folder.path() / "branches.csv"), printed.out);
  // The first printed line is the header, before any path rows.
  EXPECT_EQ(printed.out.substr(0, printed.out.find('\n')), "mode,kind,qd,velocity,velocity_imag");
}

}  // namespace
}  // namespace bls::test
