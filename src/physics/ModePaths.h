// Every mode as one path over q d: its true part below vT_S (ModeBranches.h)
// and, past its cut-off, its improper stretch (ImproperStretch.h) and its
// leaky part (LeakyPart.h), up to where Re v reaches the substrate's
// longitudinal velocity. A path keeps the label of its true part: S1 past
// its cut-off is still S1.
//
// Along one path the kinds follow each other in q d: true up to the cut-off,
// improper from the cut-off to the fold, leaky beyond the fold. So one label
// has one point per q d as long as it has one cut-off, which is the case for
// every mode of a soft layer (lower cut-offs only) and for the Rayleigh mode
// of a stiff layer (one upper cut-off). Only a mode count that falls and
// rises again could give one label two cut-offs; the points of one q d are
// then ordered true, improper, leaky.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "physics/CutOffs.h"
#include "physics/ImproperStretch.h"
#include "physics/ModeBranches.h"

namespace bls {

enum class BranchKind { True, Improper, Leaky };

// "true", "improper", "leaky".
const char* BranchKindName(BranchKind kind);

struct PathPoint {
  TFloat qd = 0;
  BranchKind kind = BranchKind::True;
  // m/s. Imaginary part 0 on the true part and the improper stretch (where
  // the real part is below vT_S), negative on the leaky part.
  ComplexTFloat velocity;
  // The substrate's transverse decay constant: real and > 0 on the true
  // part, real and <= 0 on the improper stretch, Re and Im < 0 when leaky.
  ComplexTFloat alpha;
};

struct ModePath {
  ModeIndex mode = 0;
  std::vector<PathPoint> points;  // q d ascending
};

// What was found past one cut-off.
struct PastCutOff {
  CutOff cutOff;
  bool followed = false;  // false: a warning says why
  // The end of the improper stretch, the start of the leaky part; nothing
  // where the root stays real (a warning says so when that matters).
  std::optional<Fold> fold;
  // Where Re v reaches vL_S, when the leaky part was followed that far.
  std::optional<TFloat> longitudinalEnd;
};

struct BranchWarning {
  ModeIndex mode = 0;
  TFloat qd = 0;
  std::string text;  // one line naming the mode and q d
};

struct PathOptions {
  // Predict each q d's true modes from the previous ones (a speed-up only).
  bool continuation = true;
  // Follow the modes past their cut-offs; false gives the true modes only.
  bool pastCutOffs = true;
  // Cut-offs up to this q d, or up to the largest requested one if that is
  // larger, are followed. A leaky part can reach far below its cut-off (S2
  // of the window's starting values from 2.54 down to 0.96), so a mode that
  // is true only above the requested q d can still be leaky within them; a
  // fixed limit keeps the rows of one q d independent of the others asked.
  // In (0, 100].
  TFloat cutOffLimit = 30;
  // Only these modes (empty: every mode).
  std::vector<ModeIndex> modes;
};

struct ModePaths {
  std::vector<ModePath> modes;   // ascending mode index; only modes with points
  std::vector<CutOff> cutOffs;   // every cut-off in (0, max(cutOffLimit, largest q d)]
  std::vector<PastCutOff> past;  // one per cut-off followed (those with requested q d beyond)
  std::vector<BranchWarning> warnings;
};

// The paths at every q d of the list (each in (0, 100]; throws
// std::invalid_argument otherwise, and for a cutOffLimit outside (0, 100]).
// Throws RootNotFound as TraceModeBranches for a true mode that cannot be
// found; a path past a cut-off that cannot be followed, and a leaky part
// that ends at vL_S within the requested q d, give a warning instead.
ModePaths TraceModePaths(const SecularFunction& f, const std::vector<TFloat>& qd,
                         const PathOptions& options = {});

// One mode's point at each q d (true, improper or leaky), or nothing where
// its path has none; what a fit needs for a measured peak. The cut-offs are
// searched up to where this mode's own lies (doubling the range from twice
// the largest q d up to 100), so its leaky part is found however far its
// cut-off lies. Throws as TraceModePaths.
std::vector<std::optional<PathPoint>> ModePathAt(const SecularFunction& f, ModeIndex mode,
                                                 const std::vector<TFloat>& qd);

}  // namespace bls
