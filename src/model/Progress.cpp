/*
 * Resolves the thread count: positive as requested, else the hardware count, at least 1.
 */
#include "model/Progress.h"

#include <thread>

namespace bls {

int EffectiveThreads(const RunControl& run) {
  if (run.threads >= 1) return run.threads;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : static_cast<int>(hardware);
}

}  // namespace bls
