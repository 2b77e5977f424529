// One det_g scan at the window's defaults (150 samples, "Angle_5"), with its
// drawing, its marks, the measured points and the scan file.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "events/Sequences.h"
#include "scan/DetGScan.h"

namespace {

void BM_ScanDetGAtDefaults(benchmark::State& state) {
  bls::test::ScratchDirectory directory;
  bls::Workspace ws;
  bls::test::TakeDefaults(ws);
  for (auto _ : state) {
    bls::scanDetG(ws);
    benchmark::DoNotOptimize(ws.model.detG);
  }
}
BENCHMARK(BM_ScanDetGAtDefaults)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
