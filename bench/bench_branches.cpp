// The mode branches at the window's starting values: R and every Sezawa mode
// (S1, S2 and S3 appear above their cut-offs) at 200 q*d from 0.1 to 5, the
// cut-offs included; what the window redraws on every slider move.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "physics/ModeBranches.h"

namespace {

bls::SecularFunction DefaultSecularFunction() {
  bls::Workspace ws;
  bls::test::TakeDefaults(ws);
  const bls::Model& m = ws.model;
  return bls::SecularFunction(
      bls::IsotropicMaterial(ws.form.number(bls::ControlId::Edit1), m.c11SubMod, m.c12SubMod),
      bls::IsotropicMaterial(ws.form.number(bls::ControlId::Edit5), m.c11LayMod, m.c12LayMod));
}

std::vector<bls::TFloat> QdGrid() {
  std::vector<bls::TFloat> qd;
  for (int i = 0; i < 200; ++i) qd.push_back(0.1L + (5 - 0.1L) * i / 199);
  return qd;
}

void BM_ModeBranches(benchmark::State& state) {
  const bls::SecularFunction f = DefaultSecularFunction();
  const std::vector<bls::TFloat> qd = QdGrid();
  for (auto _ : state) benchmark::DoNotOptimize(bls::TraceModeBranches(f, qd));
}
BENCHMARK(BM_ModeBranches)->Unit(benchmark::kMillisecond);

// The same with a fresh search at every q*d (no continuation).
void BM_ModeBranchesFreshSearch(benchmark::State& state) {
  const bls::SecularFunction f = DefaultSecularFunction();
  const std::vector<bls::TFloat> qd = QdGrid();
  for (auto _ : state) benchmark::DoNotOptimize(bls::TraceModeBranches(f, qd, bls::TraceOptions{false}));
}
BENCHMARK(BM_ModeBranchesFreshSearch)->Unit(benchmark::kMillisecond);

// One evaluation of the secular function below every bulk velocity.
void BM_SecularFunction(benchmark::State& state) {
  const bls::SecularFunction f = DefaultSecularFunction();
  bls::TFloat alpha = 0.5L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.value(alpha, 1.2069L));
    alpha += 1e-12L;
  }
}
BENCHMARK(BM_SecularFunction);

}  // namespace

BENCHMARK_MAIN();
