// libFuzzer entry: bytes into the measured-data CSV loader.
#include <cstddef>
#include <cstdint>

#include "robustness/IoFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bls::test::RunMeasuredCsv(data, size);
  return 0;
}
