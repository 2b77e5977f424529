// libFuzzer entry: text to number and number to text.
#include <cstddef>
#include <cstdint>

#include "robustness/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bls::test::RunNumberText(data, size);
  return 0;
}
