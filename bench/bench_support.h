// What the benchmark programs share: the window's default inputs taken into
// the model, the default wave vector, and a scratch working directory for the
// scan file.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace bls::bench {

// "Take starting data" with the sliders centred, as after start-up.
inline void TakeDefaults(Workspace& ws) {
  TakeStartingData(ws);
  ApplySliders(ws, [&ws](ControlId slider, int position) { ws.form.setPosition(slider, position); });
}

// q at 60 degrees and 532 nm, formed as the scan forms it (1/m).
inline TFloat DefaultWaveVector() {
  const TFloat theta = 60 * static_cast<TFloat>(kDegreesToRadians);
  return std::sin(theta) * static_cast<TFloat>(12.566368) / (532 * static_cast<TFloat>(1e-9));
}

// The det_g scan writes "test.txt" into the working directory: keep it out of
// the build tree.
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
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace bls::bench
