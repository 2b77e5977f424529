// Interaction speed at the window's defaults, whole events as the user raises
// them (drawing included):
// - a Handy Mode slider move (ScrollBar5 between two positions), with the
//   default check boxes, with "Mode branches" checked and with "Couple with
//   Handy Mode sliders" checked (a dispersion run per move), with the slowest move and the share of moves
//   above 3 ms besides the mean;
// - "Cij correlations" of the default pair at "XL", wall time.
// The argument is the number of threads the long operations may use (1 = the
// sequential path).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "events/FormEvents.h"

namespace {

// An event table whose faults end the benchmark instead of going to stderr.
struct Session {
  bls::FormEvents events;
  std::string fault;
  explicit Session(int threads) {
    events.setFaultReporter([this](const std::string& text) { fault = text; });
    events.setThreadCount(threads);
  }
  bls::Form& form() { return events.workspace().form; }
};

void SliderMoves(benchmark::State& state, bool coupled, bool branches = false) {
  bls::test::ScratchDirectory directory;
  Session session(static_cast<int>(state.range(0)));
  session.form().setChecked(bls::ControlId::CheckBox21, coupled);
  session.form().setChecked(bls::ControlId::CheckBox27, branches);
  int position = 0;
  // The mean hides a move that waits for the disk: the slowest one, and the
  // share of moves above 3 ms, are what the user feels.
  using Clock = std::chrono::steady_clock;
  Clock::duration slowest{};
  double slow = 0;
  for (auto _ : state) {
    position = position == 0 ? 37 : 0;
    const auto start = Clock::now();
    session.events.setPosition(bls::ControlId::ScrollBar5, position);
    const auto took = Clock::now() - start;
    slowest = std::max(slowest, took);
    if (took > std::chrono::milliseconds(3)) ++slow;
  }
  if (!session.fault.empty()) state.SkipWithError(session.fault.c_str());
  state.counters["slowest_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
  state.counters["above_3ms"] = benchmark::Counter(slow, benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(session.events.workspace().model.gCorrelator);
}

void BM_HandySliderMove(benchmark::State& state) { SliderMoves(state, false); }
BENCHMARK(BM_HandySliderMove)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// With "Mode branches" checked: every mode traced once per move, past the
// cut-offs, and its lines drawn.
void BM_HandySliderMoveWithBranches(benchmark::State& state) { SliderMoves(state, false, true); }
BENCHMARK(BM_HandySliderMoveWithBranches)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupledHandySliderMove(benchmark::State& state) { SliderMoves(state, true); }
BENCHMARK(BM_CoupledHandySliderMove)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Cij correlations" with "c11_S" against "c12_S" at "XL": about 67 000 cells
// of 18 det_g evaluations each.
void BM_CorrelationMapXL(benchmark::State& state) {
  bls::test::ScratchDirectory directory;
  Session session(static_cast<int>(state.range(0)));
  session.form().setItemIndex(bls::ControlId::RadioGroup5, 3);
  for (auto _ : state) session.events.Button6Click();
  if (!session.fault.empty()) state.SkipWithError(session.fault.c_str());
  benchmark::DoNotOptimize(session.events.workspace().model.gCorrelator);
}
BENCHMARK(BM_CorrelationMapXL)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
