// The fit on the window's default table: chi2 at one set of constants (nine
// angles, 18 peaks), and whole fits of two and of four parameters from the
// window's starting values, on one and on two threads.
#include <benchmark/benchmark.h>

#include "fit/Fit.h"

namespace {

bls::SampleValues DefaultValues() { return bls::SampleValues{532, 59, 3970, 10778, 496, 168, 440, 221}; }

// The window's default measured table, angle by angle, R then S1 (GHz).
bls::MeasuredPeaks DefaultPeaks() {
  const double rows[9][5] = {
      {40, 9.3, 0.2, 12.5, 0.3},  {45, 9.8, 0.2, 13.2, 0.3},  {50, 10.7, 0.2, 13.8, 0.3},
      {55, 11.3, 0.2, 14.2, 0.3}, {60, 11.9, 0.3, 14.8, 0.3}, {65, 12.1, 0.2, 15.2, 0.3},
      {70, 12.5, 0.3, 15.4, 0.3}, {75, 12.7, 0.3, 15.6, 0.4}, {77, 12.8, 0.3, 15.8, 0.4}};
  bls::MeasuredPeaks peaks;
  for (const auto& r : rows) {
    peaks.push_back({r[0], 0, r[1], r[2]});
    peaks.push_back({r[0], 1, r[3], r[4]});
  }
  return peaks;
}

void BM_ChiSquare(benchmark::State& state) {
  const bls::BranchModeSolver solver;
  const bls::MeasuredPeaks peaks = DefaultPeaks();
  for (auto _ : state) benchmark::DoNotOptimize(bls::ChiSquareAt(solver, DefaultValues(), peaks));
}
BENCHMARK(BM_ChiSquare)->Unit(benchmark::kMillisecond);

// Arguments: the number of free parameters (2: c11, c12 of the layer; 4: and
// of the substrate) and of threads.
void BM_Fit(benchmark::State& state) {
  using P = bls::FitParameter;
  std::vector<P> free = {P::C11Layer, P::C12Layer};
  if (state.range(0) == 4) free.insert(free.end(), {P::C11Substrate, P::C12Substrate});
  bls::FitOptions options;
  options.threads = static_cast<int>(state.range(1));
  const bls::BranchModeSolver solver;
  const bls::FitRequest request{DefaultValues(), DefaultPeaks(), free};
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
