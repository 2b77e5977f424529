// One det_g scan at the window's defaults (150 samples, "Angle_5"), with its
// drawing, its marks, the measured points and the scan file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/HandyMode.h"
#include "model/StartingData.h"
#include "scan/DetGScan.h"

namespace {

// The scan writes "test.txt" into the working directory: keep it out of the
// build tree.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bls-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void BM_ScanDetGAtDefaults(benchmark::State& state) {
  ScratchDirectory directory;
  bls::Workspace ws;
  bls::TakeStartingData(ws);
  bls::ApplySliders(ws,
                    [&ws](bls::ControlId slider, int position) { ws.form.setPosition(slider, position); });
  for (auto _ : state) {
    bls::scanDetG(ws);
    benchmark::DoNotOptimize(ws.model.detG);
  }
}
BENCHMARK(BM_ScanDetGAtDefaults)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
