// The fitting at the window's defaults: one g correlator (18 det_g
// evaluations), one dispersion-curve run (about 20 000) and correlation maps
// of "c11_S" against "c12_S" at "S" (about 10 000) and "XL" (about 1.2 million);
// the delta chi2 maps of the same resolution.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "fitting/CorrelationMap.h"
#include "fitting/Correlator.h"
#include "fitting/DispersionCurves.h"

namespace {

using bls::test::TakeDefaults;

void BM_GCorrelator(benchmark::State& state) {
  bls::Workspace ws;
  TakeDefaults(ws);
  for (auto _ : state) {
    bls::evaluateGCorrelator(ws);
    benchmark::DoNotOptimize(ws.model.gCorrelator);
  }
}
BENCHMARK(BM_GCorrelator)->Unit(benchmark::kMicrosecond);

void BM_DispersionCurves(benchmark::State& state) {
  bls::Workspace ws;
  TakeDefaults(ws);
  for (auto _ : state) {
    bls::drawDispersionCurves(ws);
    benchmark::DoNotOptimize(ws.model.lastMinimumVelocity);
  }
}
BENCHMARK(BM_DispersionCurves)->Unit(benchmark::kMillisecond);

// Resolution item: 0 "S", 3 "XL".
void BM_CorrelationMap(benchmark::State& state) {
  bls::Workspace ws;
  TakeDefaults(ws);
  ws.form.setItemIndex(bls::ControlId::RadioGroup5, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bls::drawCorrelationMap(ws);
    benchmark::DoNotOptimize(ws.model.gCorrelator);
  }
}
BENCHMARK(BM_CorrelationMap)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrelationMap)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The delta chi2 map of the same pair at "S" against the default table (one
// mode solve per angle and cell, about 1 500 cells), and of the layer's c11
// against c12, whose range holds unphysical cells (c12 > c11) that cost nothing.
void BM_ChiSquareMap(benchmark::State& state) {
  bls::Workspace ws;
  TakeDefaults(ws);
  ws.form.setItemIndex(bls::ControlId::RadioGroup1, static_cast<int>(state.range(0)));
  ws.form.setItemIndex(bls::ControlId::RadioGroup2, static_cast<int>(state.range(1)));
  ws.form.setItemIndex(bls::ControlId::RadioGroup5, 0);
  const bls::MeasuredPeaks peaks = bls::test::DefaultPeaks();
  for (auto _ : state) {
    const bls::ChiSquareGrid grid = bls::drawChiSquareMap(ws, peaks);
    benchmark::DoNotOptimize(grid.minimum);
  }
}
BENCHMARK(BM_ChiSquareMap)->Args({0, 1})->Args({2, 3})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
