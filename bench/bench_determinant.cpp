// The 6x6 determinant alone, refilled before every call because the
// elimination works in place.
#include <benchmark/benchmark.h>

#include <cmath>

#include "numeric/AlgeLin.h"
#include "numeric/Macierze.h"

namespace {

void BM_Determinant6(benchmark::State& state) {
  bls::TMacierzeZespol source;
  bls::ResizeMatrix(source, 6, 6);
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) {
      // Entries spread over many decades, like the boundary matrix.
      source[r][c] = {std::sin(bls::TFloat(r * 7 + c)) * std::pow(10.0L, 2 * c),
                      std::cos(bls::TFloat(r + 3 * c)) * std::pow(10.0L, 2 * c)};
    }
  }
  bls::TMacierzeZespol work = source;
  for (auto _ : state) {
    for (int r = 1; r <= 6; ++r) {
      for (int c = 1; c <= 6; ++c) work[r][c] = source[r][c];
    }
    benchmark::DoNotOptimize(bls::Determinant(work, 1e-36, nullptr));
  }
}
BENCHMARK(BM_Determinant6);

}  // namespace

BENCHMARK_MAIN();
