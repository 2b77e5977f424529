// One det_g evaluation at the window's defaults: 60 degrees, 532 nm,
// v = 3000 m/s. The hot path of every analysis.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/DetG.h"
#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace {

void BM_EvaluateDetG(benchmark::State& state) {
  bls::Workspace ws;
  bls::TakeStartingData(ws);
  bls::ApplySliders(ws, [&ws](bls::ControlId s, int p) { ws.form.setPosition(s, p); });
  bls::ResizeMatrix(ws.boundaryMatrix, 6, 6);
  const bls::DetGInputs inputs = bls::ReadDetGInputs(ws.form);
  const bls::TFloat theta = 60 * static_cast<bls::TFloat>(bls::kDegreesToRadians);
  const bls::TFloat q = std::sin(theta) * static_cast<bls::TFloat>(12.566368) / (532 * static_cast<bls::TFloat>(1e-9));
  for (auto _ : state) {
    benchmark::DoNotOptimize(bls::EvaluateDetG(ws.model, ws.boundaryMatrix, inputs, 3000, q));
  }
}
BENCHMARK(BM_EvaluateDetG);

// The same with the three edits parsed at every evaluation, as a caller that
// does not hoist them would.
void BM_EvaluateDetGParsing(benchmark::State& state) {
  bls::Workspace ws;
  bls::TakeStartingData(ws);
  bls::ApplySliders(ws, [&ws](bls::ControlId s, int p) { ws.form.setPosition(s, p); });
  const bls::TFloat theta = 60 * static_cast<bls::TFloat>(bls::kDegreesToRadians);
  const bls::TFloat q = std::sin(theta) * static_cast<bls::TFloat>(12.566368) / (532 * static_cast<bls::TFloat>(1e-9));
  for (auto _ : state) benchmark::DoNotOptimize(bls::EvaluateDetG(ws, 3000, q));
}
BENCHMARK(BM_EvaluateDetGParsing);

}  // namespace

BENCHMARK_MAIN();
