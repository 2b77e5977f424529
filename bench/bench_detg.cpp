// One det_g evaluation at the window's defaults: 60 degrees, 532 nm,
// v = 3000 m/s. The hot path of every analysis.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "model/DetG.h"

namespace {

void BM_EvaluateDetG(benchmark::State& state) {
  bls::Workspace ws;
  bls::test::TakeDefaults(ws);
  bls::ResizeMatrix(ws.boundaryMatrix, 6, 6);
  const bls::DetGInputs inputs = bls::ReadDetGInputs(ws.form);
  const bls::TFloat q = bls::bench::DefaultWaveVector();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bls::EvaluateDetG(ws.model, ws.boundaryMatrix, inputs, 3000, q));
  }
}
BENCHMARK(BM_EvaluateDetG);

// The same at velocities in other branches: 3000 m/s lies below every bulk
// velocity (four exponential pairs), 4000 m/s above the layer's transverse one
// (a sine and cosine pair for it), 7000 m/s above both layer velocities and
// the substrate's transverse one.
void BM_EvaluateDetGAtVelocity(benchmark::State& state) {
  bls::Workspace ws;
  bls::test::TakeDefaults(ws);
  bls::ResizeMatrix(ws.boundaryMatrix, 6, 6);
  const bls::DetGInputs inputs = bls::ReadDetGInputs(ws.form);
  const bls::TFloat q = bls::bench::DefaultWaveVector();
  const bls::TFloat v = static_cast<bls::TFloat>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(bls::EvaluateDetG(ws.model, ws.boundaryMatrix, inputs, v, q));
  }
}
BENCHMARK(BM_EvaluateDetGAtVelocity)->Arg(3000)->Arg(4000)->Arg(7000);

// The same with the three edits parsed at every evaluation, as a caller that
// does not hoist them would.
void BM_EvaluateDetGParsing(benchmark::State& state) {
  bls::Workspace ws;
  bls::test::TakeDefaults(ws);
  const bls::TFloat q = bls::bench::DefaultWaveVector();
  for (auto _ : state) benchmark::DoNotOptimize(bls::EvaluateDetG(ws, 3000, q));
}
BENCHMARK(BM_EvaluateDetGParsing);

}  // namespace

BENCHMARK_MAIN();
