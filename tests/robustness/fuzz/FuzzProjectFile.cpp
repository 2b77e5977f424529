// libFuzzer entry: bytes into the project file loader.
#include <cstddef>
#include <cstdint>

#include "robustness/IoFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bls::test::RunProjectFile(data, size);
  return 0;
}
