/*
 * Builds each mode's path over a set of q d. The true modes come from TraceModeBranches; then, for
 * each wanted cut-off with requested q d beyond it, come the improper stretch up to its fold and
 * the leaky part followed on from the fold. Points are gathered per mode, sorted by q d and kind,
 * and returned with the cut-offs, a record of each followed cut-off and the warnings.
 * TraceModePaths and ModePathAt both check and deduplicate the q d, search the cut-offs and hand
 * everything to one shared worker.
 */
#include "physics/ModePaths.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "numeric/ShortestText.h"
#include "numeric/TypyPod.h"
#include "physics/LeakyPart.h"

namespace bls {

namespace {

constexpr TFloat kMaxQd = 100;
// As ExpectedModeCount: within this of a cut-off the true search may or may
// not report the mode.
constexpr TFloat kCutOffTolerance = 1e-10L;

// Six significant digits keep warning texts short.
std::string Short(TFloat x) { return FormatSignificant(static_cast<double>(x), 6); }

}  // namespace

const char* BranchKindName(BranchKind kind) {
  switch (kind) {
    case BranchKind::True:
      return "true";
    case BranchKind::Improper:
      return "improper";
    case BranchKind::Leaky:
      return "leaky";
  }
  return "";
}

namespace {

// Each q d is kept once, so {2, 1, 2} becomes {1, 2} and a label gets one point per kind at each q
// d.
std::vector<TFloat> SortedUnique(std::vector<TFloat> qd) {
  std::sort(qd.begin(), qd.end());
  qd.erase(std::unique(qd.begin(), qd.end()), qd.end());
  return qd;
}

// The cut-offs TraceModePaths searches for: up to the largest q d, or to the
// cut-off limit beyond it when the paths go past their cut-offs.
TFloat CutOffSearchLimit(const std::vector<TFloat>& sorted, const PathOptions& options) {
  // With pastCutOffs, a largest q d of 5 and the default limit, the search runs to max(5, 30) =
  // 30; without pastCutOffs it runs only to 5.
  return options.pastCutOffs ? std::max(sorted.back(), options.cutOffLimit) : sorted.back();
}

// TraceModePaths on checked, sorted, distinct q d with its cut-offs found.
ModePaths PathsBeyondCutOffs(const SecularFunction& f, const std::vector<TFloat>& sorted,
                             const PathOptions& options, std::vector<CutOff> cutOffs) {
  ModePaths out;
  const TFloat qdMin = sorted.front(), qdMax = sorted.back();
  out.cutOffs = std::move(cutOffs);
  // The true modes are traced on sorted, so trueModes.points[k] belongs to sorted[k]; trueModeAt
  // relies on that index.
  const ModeBranches trueModes =
      TraceModeBranches(f, sorted, out.cutOffs, TraceOptions{options.continuation});
  const auto wanted = [&options](ModeIndex mode) {
    return options.modes.empty() ||
           std::find(options.modes.begin(), options.modes.end(), mode) != options.modes.end();
  };

  // Keyed by mode, so walking the map at the end gives ascending mode indices.
  std::map<ModeIndex, std::vector<PathPoint>> points;
  for (const ModesAt& at : trueModes.points) {
    for (std::size_t m = 0; m < at.velocity.size(); ++m) {
      if (wanted(static_cast<ModeIndex>(m)))
        points[static_cast<ModeIndex>(m)].push_back({at.qd, BranchKind::True, at.velocity[m], at.alpha[m]});
    }
  }
  const auto trueModeAt = [&](std::size_t index, ModeIndex mode) {
    return static_cast<ModeIndex>(trueModes.points[index].velocity.size()) > mode;
  };

  if (options.pastCutOffs) {
    const TFloat vL = f.substrateLongitudinalVelocity();
    for (const CutOff& cut : out.cutOffs) {
      if (!wanted(cut.mode)) continue;
      // With a lower cut-off at 2 and sorted {1, 2, 3}, beyond holds the indices of 2 and then 1,
      // nearest the cut-off first; otherwise it holds the q d at or above the cut-off, ascending.
      const int direction = cut.lower ? -1 : 1;
      // The requested q d beyond the cut-off, in the order of travel.
      std::vector<std::size_t> beyond;
      for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (direction * (sorted[k] - cut.qd) >= 0) beyond.push_back(k);
      }
      if (direction < 0) std::reverse(beyond.begin(), beyond.end());
      if (beyond.empty()) continue;

      PastCutOff past;
      past.cutOff = cut;
      const std::string name = ModeName(cut.mode);
      try {
        // The stretch is built up to the last q d in travel order, the one farthest from the
        // cut-off, so Contains can decide every q d in beyond.
        const ImproperStretch stretch(f, cut, sorted[beyond.back()]);
        past.fold = stretch.FoldPoint();
        std::vector<TFloat> leaky;
        for (const std::size_t k : beyond) {
          const TFloat x = sorted[k];
          // Q d outside the stretch are handed to the leaky part, still in travel order.
          if (!stretch.Contains(x)) {
            leaky.push_back(x);
            continue;
          }
          // Right at the cut-off the true search may already hold the mode.
          if (std::fabs(x - cut.qd) <= kCutOffTolerance * cut.qd && trueModeAt(k, cut.mode)) continue;
          const TFloat alpha = stretch.AlphaAt(x);
          points[cut.mode].push_back({x, BranchKind::Improper, f.velocity(alpha), alpha});
        }
        if (!past.fold && !leaky.empty()) {
          // The root fell towards v = 0 without meeting another.
          out.warnings.push_back({cut.mode, stretch.EndQd(),
                                  name + ": past its cut-off at q*d = " + Short(cut.qd) +
                                      " the root stays real and improper down to " +
                                      Short(f.velocity(stretch.AlphaAt(stretch.EndQd()))) + " m/s at q*d = " +
                                      Short(stretch.EndQd()) + ", without a fold: no leaky part follows"});
        } else if (!leaky.empty()) {
          // The leaky part starts at the fold and runs in the same direction; its points carry
          // complex alpha and velocity.
          const LeakyTrace trace = FollowLeakyPart(f, *past.fold, direction, leaky);
          for (const LeakyPoint& p : trace.points) {
            points[cut.mode].push_back({p.qd, BranchKind::Leaky, f.complexVelocity(p.alpha), p.alpha});
          }
          if (trace.end == LeakyTrace::End::LongitudinalVelocity) {
            past.longitudinalEnd = trace.endQd;
            // An end outside the requested range gives no warning and is kept only in
            // longitudinalEnd.
            if (trace.endQd >= qdMin && trace.endQd <= qdMax) {
              out.warnings.push_back(
                  {cut.mode, trace.endQd,
                   name + ": the leaky part ends at q*d = " + Short(trace.endQd) +
                       ", where its velocity reaches the substrate's longitudinal velocity " + Short(vL) +
                       " m/s"});
            }
          } else if (trace.end == LeakyTrace::End::Lost) {
            out.warnings.push_back({cut.mode, trace.endQd,
                                    name + ": the leaky part is not followed beyond q*d = " +
                                        Short(trace.endQd) + ": " + trace.reason});
          }
        }
        // Reached only when nothing threw, so followed stays false whenever a PathNotFollowed
        // warning takes the place of the points.
        past.followed = true;
      } catch (const PathNotFollowed& e) {
        // The warning sits at the cut-off's q d, and past is still recorded, keeping any fold that
        // was set before the throw.
        out.warnings.push_back({cut.mode, cut.qd, e.what()});
      }
      out.past.push_back(past);
    }
  }

  for (auto& [mode, list] : points) {
    // Sorted by q d, then by enum order True, Improper, Leaky, so two kinds at one q d follow that
    // order.
    std::stable_sort(list.begin(), list.end(), [](const PathPoint& a, const PathPoint& b) {
      return a.qd != b.qd ? a.qd < b.qd : static_cast<int>(a.kind) < static_cast<int>(b.kind);
    });
    out.modes.push_back({mode, std::move(list)});
  }
  return out;
}

// A NaN fails both comparisons and is rejected too.
void CheckQd(const std::vector<TFloat>& qd) {
  for (const TFloat x : qd) {
    if (!(x > 0 && x <= kMaxQd)) {
      throw std::invalid_argument("q*d " + ShortestText(static_cast<double>(x)) + " lies outside (0, 100]");
    }
  }
}

}  // namespace

ModePaths TraceModePaths(const SecularFunction& f, const std::vector<TFloat>& qd,
                         const PathOptions& options) {
  if (qd.empty()) return {};
  CheckQd(qd);
  // The limit is checked even when pastCutOffs is false and it goes unused.
  if (!(options.cutOffLimit > 0 && options.cutOffLimit <= kMaxQd)) {
    throw std::invalid_argument("cut-off limit " + ShortestText(static_cast<double>(options.cutOffLimit)) +
                                " lies outside (0, 100]");
  }
  const std::vector<TFloat> sorted = SortedUnique(qd);
  return PathsBeyondCutOffs(f, sorted, options, FindCutOffs(f, CutOffSearchLimit(sorted, options)));
}

std::vector<std::optional<PathPoint>> ModePathAt(const SecularFunction& f, ModeIndex mode,
                                                 const std::vector<TFloat>& qd) {
  // One slot per requested q d, in input order and with duplicates kept, so out[k] answers qd[k].
  std::vector<std::optional<PathPoint>> out(qd.size());
  if (qd.empty()) return out;
  CheckQd(qd);
  const TFloat largest = *std::max_element(qd.begin(), qd.end());
  // A mode's cut-off lies where its count is first reached; beyond the
  // largest q d only a lower cut-off can add it.
  TFloat limit = std::min(std::max(2 * largest, TFloat(1)), kMaxQd);
  std::vector<CutOff> cutOffs;
  for (;;) {
    cutOffs = FindCutOffs(f, limit);
    const bool found =
        std::any_of(cutOffs.begin(), cutOffs.end(), [mode](const CutOff& c) { return c.mode == mode; });
    // Mode 0 stops after one search; another mode doubles the range, e.g. 1, 2, 4, ..., 64, 100,
    // until its cut-off appears or 100 is reached.
    if (found || mode == 0 || limit >= kMaxQd) break;
    limit = std::min(2 * limit, kMaxQd);
  }
  PathOptions options;
  options.modes = {mode};
  options.cutOffLimit = limit;
  // The limit lies beyond the largest q d: the paths' own search would find
  // these very cut-offs again.
  const std::vector<TFloat> sorted = SortedUnique(qd);
  // Calling the worker directly avoids a second FindCutOffs; continuation and pastCutOffs keep
  // their defaults.
  const ModePaths paths = PathsBeyondCutOffs(f, sorted, options, std::move(cutOffs));
  // A mode with no points at any q d leaves every slot empty.
  if (paths.modes.empty()) return out;
  for (std::size_t k = 0; k < qd.size(); ++k) {
    // The first point with an equal q d wins, which after the sort is the earliest kind at that q
    // d.
    for (const PathPoint& p : paths.modes.front().points) {
      if (p.qd == qd[k]) {
        out[k] = p;
        break;
      }
    }
  }
  return out;
}

}  // namespace bls
