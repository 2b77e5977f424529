#include "physics/ModeBranches.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "numeric/ShortestText.h"
#include "physics/ModeRoots.h"
#include "physics/RootBracketing.h"

namespace bls {

namespace {

constexpr TFloat kMaxQd = 100;

// The roots at an earlier q d, alpha ascending.
struct Previous {
  TFloat qd = 0;
  std::vector<TFloat> alpha;
};

// Cut-offs strictly between two q d (a cut-off at either end counts as
// inside: the count there is ambiguous anyway).
int CutOffsBetween(const std::vector<CutOff>& cutOffs, TFloat from, TFloat to) {
  return static_cast<int>(std::count_if(cutOffs.begin(), cutOffs.end(), [&](const CutOff& c) {
    return c.qd >= from * (1 - 1e-10L) && c.qd <= to * (1 + 1e-10L);
  }));
}

// The roots at qd from those at one or two earlier q d: a straight line
// through the last two when both hold the same modes, else the last ones. A
// mode that appeared at a cut-off in between starts at alpha = 0; one that
// ended there was the one nearest alpha = 0. Then one evaluation between
// consecutive predictions and at both ends of the range: `count` sign
// changes give `count` brackets, which hold one root each (no more roots
// exist). False when the signs do not alternate (the caller searches afresh).
bool Continue(const SecularFunction& f, TFloat qd, const Previous& last, const Previous* beforeLast,
              int count, std::vector<TFloat>& roots) {
  roots.clear();
  std::vector<TFloat> predicted = last.alpha;
  if (beforeLast != nullptr && beforeLast->alpha.size() == last.alpha.size()) {
    const TFloat t = (qd - last.qd) / (last.qd - beforeLast->qd);
    for (std::size_t k = 0; k < predicted.size(); ++k) {
      predicted[k] += (last.alpha[k] - beforeLast->alpha[k]) * t;
    }
  }
  const int change = count - static_cast<int>(predicted.size());
  if (change == 1) {
    predicted.insert(predicted.begin(), 0);
  } else if (change == -1) {
    predicted.erase(predicted.begin());
  } else if (change != 0) {
    return false;
  }
  const auto value = [&f, qd](TFloat alpha) { return f.value(alpha, qd); };
  if (count == 0) {
    // No mode: F keeps its sign from alpha = 0 to alphaMax().
    const TFloat atBulk = value(0), atLowEnd = value(f.alphaMax());
    return atBulk != 0 && SignOf(atBulk) == SignOf(atLowEnd);
  }
  std::vector<TFloat> separator(count + 1);
  separator[0] = 0;
  separator[count] = f.alphaMax();
  for (int k = 1; k < count; ++k) separator[k] = (predicted[k - 1] + predicted[k]) / 2;
  for (int k = 0; k < count; ++k) {
    if (!(separator[k] < separator[k + 1])) return false;
  }
  std::vector<TFloat> atSeparator(count + 1);
  for (int k = 0; k <= count; ++k) {
    atSeparator[k] = value(separator[k]);
    if (atSeparator[k] == 0) return false;
    if (k > 0 && SignOf(atSeparator[k]) == SignOf(atSeparator[k - 1])) return false;
  }
  for (int k = 0; k < count; ++k) {
    Bracket b{separator[k], separator[k + 1], atSeparator[k], atSeparator[k + 1]};
    // The prediction splits the bracket: Brent starts next to the root.
    const TFloat guess = predicted[k];
    if (guess > b.lo && guess < b.hi) {
      const TFloat atGuess = value(guess);
      if (atGuess == 0) {
        roots.push_back(guess);
        continue;
      }
      if (SignOf(atGuess) == SignOf(b.fLo)) {
        b.lo = guess;
        b.fLo = atGuess;
      } else {
        b.hi = guess;
        b.fHi = atGuess;
      }
    }
    roots.push_back(BrentRoot(value, b, kAlphaTolerance));
  }
  return true;
}

void CheckQd(TFloat qd) {
  if (!(qd > 0 && qd <= kMaxQd)) {
    throw std::invalid_argument("q*d " + ShortestText(static_cast<double>(qd)) + " lies outside (0, 100]");
  }
}

}  // namespace

ModeBranches TraceModeBranches(const SecularFunction& f, const std::vector<TFloat>& qd,
                               TraceOptions options) {
  if (qd.empty()) return {};
  for (const TFloat x : qd) CheckQd(x);
  return TraceModeBranches(f, qd, FindCutOffs(f, *std::max_element(qd.begin(), qd.end())), options);
}

ModeBranches TraceModeBranches(const SecularFunction& f, const std::vector<TFloat>& qd,
                               std::vector<CutOff> cutOffs, TraceOptions options) {
  ModeBranches result;
  if (qd.empty()) return result;
  for (const TFloat x : qd) CheckQd(x);
  std::vector<std::size_t> order(qd.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&qd](std::size_t a, std::size_t b) { return qd[a] < qd[b]; });

  result.cutOffs = std::move(cutOffs);
  result.points.resize(qd.size());

  Previous last, beforeLast;
  int known = 0;  // how many of last, beforeLast hold roots
  for (const std::size_t index : order) {
    const TFloat x = qd[index];
    const CountRange expected = ExpectedModeCount(result.cutOffs, x);
    std::vector<TFloat> roots;
    bool found = false;
    if (options.continuation && known > 0 && expected.lo == expected.hi) {
      const int crossed = CutOffsBetween(result.cutOffs, last.qd, x);
      const int change = expected.lo - static_cast<int>(last.alpha.size());
      if (crossed == std::abs(change) && crossed <= 1 && x > last.qd) {
        found = Continue(f, x, last, known > 1 && crossed == 0 ? &beforeLast : nullptr, expected.lo, roots);
      }
    }
    if (!found) roots = RootsAt(f, x, expected);

    ModesAt& point = result.points[index];
    point.qd = x;
    point.alpha.assign(roots.rbegin(), roots.rend());
    for (const TFloat alpha : point.alpha) point.velocity.push_back(f.velocity(alpha));

    if (known > 0 && x == last.qd) continue;
    beforeLast = std::move(last);
    last = Previous{x, std::move(roots)};
    known = std::min(known + 1, 2);
  }
  return result;
}

std::optional<TFloat> ModeVelocity(const SecularFunction& f, ModeIndex mode, TFloat qd) {
  const ModeBranches branches = TraceModeBranches(f, {qd});
  const std::vector<TFloat>& v = branches.points.front().velocity;
  if (mode < 0 || mode >= static_cast<int>(v.size())) return std::nullopt;
  return v[mode];
}

}  // namespace bls
