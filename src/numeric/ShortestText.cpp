/*
 * Formats a double in std::to_chars' shortest round-trip form as a string.
 */
#include "numeric/ShortestText.h"

#include <charconv>

namespace bls {

std::string ShortestText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace bls
