// The fit on the window's default table: chi2 at one set of constants (nine
// angles, 18 peaks) searched afresh and started from its neighbours in a
// map's column, and whole fits of two and of four parameters from the
// window's starting values, on one and on two threads.
#include <benchmark/benchmark.h>

#include "fit/Fit.h"
#include "support/Defaults.h"

namespace {

void BM_ChiSquare(benchmark::State& state) {
  const bls::BranchModeSolver solver;
  const bls::MeasuredPeaks peaks = bls::test::DefaultPeaks();
  for (auto _ : state) benchmark::DoNotOptimize(bls::ChiSquareAt(solver, bls::test::DefaultValues(), peaks));
}
BENCHMARK(BM_ChiSquare)->Unit(benchmark::kMillisecond);

// chi2 along a column of a map: the substrate's c12 in steps of 0.5 % around
// its value, each cell's modes started from the two before (the first one
// searched afresh). Per cell.
void BM_ChiSquareAlongAColumn(benchmark::State& state) {
  const bls::BranchModeSolver solver;
  const bls::MeasuredPeaks peaks = bls::test::DefaultPeaks();
  constexpr int kCells = 20;
  for (auto _ : state) {
    bls::SolveHistory history;
    bls::SampleValues cell = bls::test::DefaultValues();
    const bls::TFloat c12 = cell.c12Substrate;
    for (int k = 0; k < kCells; ++k) {
      cell.c12Substrate = c12 * (0.95L + 0.005L * k);
      benchmark::DoNotOptimize(bls::ChiSquareAt(solver, cell, peaks, &history));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_ChiSquareAlongAColumn)->Unit(benchmark::kMillisecond);

// Arguments: the number of free parameters (2: c11, c12 of the layer; 4: and
// of the substrate) and of threads.
void BM_Fit(benchmark::State& state) {
  using P = bls::FitParameter;
  std::vector<P> free = {P::C11Layer, P::C12Layer};
  if (state.range(0) == 4) free.insert(free.end(), {P::C11Substrate, P::C12Substrate});
  bls::FitOptions options;
  options.threads = static_cast<int>(state.range(1));
  const bls::BranchModeSolver solver;
  const bls::FitRequest request{bls::test::DefaultValues(), bls::test::DefaultPeaks(), free};
  for (auto _ : state) {
    const bls::FitResult r = bls::FitPeaks(solver, request, options);
    if (!r.converged) state.SkipWithError("the fit did not converge");
    benchmark::DoNotOptimize(r.chi2);
  }
}
BENCHMARK(BM_Fit)
    ->Args({2, 1})
    ->Args({2, 2})
    ->Args({4, 1})
    ->Args({4, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
