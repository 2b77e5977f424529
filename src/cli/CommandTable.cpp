/*
 * Lists every command of the tool once, in a function-local static table built on the first call.
 * Its order is the order --help shows. RunCli calls each entry's make once per run to get a fresh
 * Command for that subcommand.
 */
#include "cli/Command.h"

namespace bls::cli {

const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table = {
      {"branches",
       "velocities of the surface modes (R, S1, S2, ...) over q*d, true, improper and leaky, as CSV",
       MakeBranchesCommand},
      {"cutoffs", "the q*d where a mode starts or ends at the substrate's transverse velocity, as CSV",
       MakeCutoffsCommand},
      {"fit", "fit elastic constants, thickness or density to measured peaks, as JSON with uncertainties",
       MakeFitCommand},
      {"scan", "the det_g scan of the window's \"det_g\" button: what it writes to test.txt",
       MakeScanCommand},
      {"map", "the correlation map of the window's \"Cij correlations\" button, as CSV", MakeMapCommand},
      {"project", "the project file of the window after --project, --control and --set, as JSON",
       MakeProjectCommand},
  };
  return table;
}

}  // namespace bls::cli
