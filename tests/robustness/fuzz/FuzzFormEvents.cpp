// libFuzzer entry: texts and events into a fresh window.
#include <cstddef>
#include <cstdint>

#include "robustness/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bls::test::RunFormEvents(data, size);
  return 0;
}
