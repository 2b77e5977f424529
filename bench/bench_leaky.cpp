// Modes past their cut-offs at the window's starting values: the leaky part
// of S1 at 100 q*d from 0.1 to its cut-off (improper stretch, fold and
// complex continuation), the same through the whole path API, and what
// ./cli branches computes for the window's q*d range.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "physics/LeakyPart.h"
#include "physics/ModePaths.h"

namespace {

bls::SecularFunction DefaultSecularFunction() {
  bls::Workspace ws;
  bls::test::TakeDefaults(ws);
  const bls::Model& m = ws.model;
  return bls::SecularFunction(
      bls::IsotropicMaterial(ws.form.number(bls::ControlId::Edit1), m.c11SubMod, m.c12SubMod),
      bls::IsotropicMaterial(ws.form.number(bls::ControlId::Edit5), m.c11LayMod, m.c12LayMod));
}

bls::CutOff S1CutOff(const bls::SecularFunction& f) {
  for (const bls::CutOff& c : bls::FindCutOffs(f, 1)) {
    if (c.mode == 1) return c;
  }
  std::abort();
}

std::vector<bls::TFloat> Grid(bls::TFloat from, bls::TFloat to, int points) {
  std::vector<bls::TFloat> qd;
  for (int i = 0; i < points; ++i) qd.push_back(from + (to - from) * i / (points - 1));
  return qd;
}

// From the cut-off: the improper stretch and its fold, the improper roots
// and the leaky ones at 100 q*d from the cut-off down to 0.1.
void BM_LeakyPartOfS1(benchmark::State& state) {
  const bls::SecularFunction f = DefaultSecularFunction();
  const bls::CutOff cut = S1CutOff(f);
  const std::vector<bls::TFloat> qd = Grid(cut.qd, 0.1L, 100);
  for (auto _ : state) {
    const bls::ImproperStretch stretch(f, cut, qd.back());
    std::vector<bls::TFloat> leaky;
    for (const bls::TFloat x : qd) {
      if (stretch.Contains(x)) {
        benchmark::DoNotOptimize(stretch.AlphaAt(x));
      } else {
        leaky.push_back(x);
      }
    }
    benchmark::DoNotOptimize(bls::FollowLeakyPart(f, *stretch.FoldPoint(), stretch.Direction(), leaky));
  }
}
BENCHMARK(BM_LeakyPartOfS1)->Unit(benchmark::kMillisecond);

// The same q*d through TraceModePaths for S1 alone, its cut-off search
// (up to the cut-off) and true-mode check included.
void BM_ModePathsOfS1(benchmark::State& state) {
  const bls::SecularFunction f = DefaultSecularFunction();
  const bls::CutOff cut = S1CutOff(f);
  const std::vector<bls::TFloat> qd = Grid(0.1L, cut.qd, 100);
  bls::PathOptions options;
  options.modes = {1};
  options.cutOffLimit = cut.qd;
  for (auto _ : state) benchmark::DoNotOptimize(bls::TraceModePaths(f, qd, options));
}
BENCHMARK(BM_ModePathsOfS1)->Unit(benchmark::kMillisecond);

// ./cli branches with no options: every mode over the window's q*d range
// (0.7 to 1.45, 100 points), the modes with cut-offs up to 30 followed.
void BM_ModePathsWindowRange(benchmark::State& state) {
  const bls::SecularFunction f = DefaultSecularFunction();
  const std::vector<bls::TFloat> qd = Grid(0.7L, 1.45L, 100);
  for (auto _ : state) benchmark::DoNotOptimize(bls::TraceModePaths(f, qd));
}
BENCHMARK(BM_ModePathsWindowRange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The same range with the cut-offs followed only up to the given q*d (the
// argument, in tenths): what a shorter search saves.
void BM_ModePathsWindowRangeLimit(benchmark::State& state) {
  const bls::SecularFunction f = DefaultSecularFunction();
  const std::vector<bls::TFloat> qd = Grid(0.7L, 1.45L, 128);
  bls::PathOptions options;
  options.cutOffLimit = static_cast<bls::TFloat>(state.range(0)) / 10;
  for (auto _ : state) benchmark::DoNotOptimize(bls::TraceModePaths(f, qd, options));
}
BENCHMARK(BM_ModePathsWindowRangeLimit)->Arg(300)->Arg(100)->Arg(58)->Arg(29)->Unit(benchmark::kMillisecond);
