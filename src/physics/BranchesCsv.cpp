/*
 * Writes the traced mode paths as CSV text, one row per path point, with every number narrowed to
 * double and written as its shortest round-trip text.
 */
#include "physics/BranchesCsv.h"

#include "numeric/ShortestText.h"
#include "physics/ModeLabel.h"

namespace bls {

std::string BranchesCsv(const ModePaths& paths) {
  std::string text = "mode,kind,qd,velocity,velocity_imag\n";
  for (const ModePath& path : paths.modes) {
    // Looked up once per path, not once per point.
    const std::string name = ModeName(path.mode);
    for (const PathPoint& p : path.points) {
      // p.qd is the extended copy of a requested double: exact.
      text += name + "," + BranchKindName(p.kind) + "," + ShortestText(static_cast<double>(p.qd)) + "," +
              ShortestText(static_cast<double>(p.velocity.real())) + "," +
              ShortestText(static_cast<double>(p.velocity.imag())) + "\n";
    }
  }
  return text;
}

}  // namespace bls
