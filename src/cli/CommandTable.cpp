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
  };
  return table;
}

}  // namespace bls::cli
