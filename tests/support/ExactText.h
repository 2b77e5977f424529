// Numbers typed into the edits.
#pragma once

#include <charconv>
#include <string>

#include "numeric/TypyPod.h"

namespace bls::test {

// A text that the edits read back as exactly `value` (the shortest that does).
inline std::string ExactText(TFloat value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace bls::test
