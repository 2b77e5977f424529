/*
 * Converts between mode indices and names: 0 is "R", n is "S" followed by n in decimal, and
 * parsing accepts only that exact form.
 */
#include "physics/ModeLabel.h"

#include <charconv>

namespace bls {

std::string ModeName(ModeIndex mode) { return mode == 0 ? std::string("R") : "S" + std::to_string(mode); }

std::optional<ModeIndex> ParseModeName(std::string_view text) {
  if (text == "R") return 0;
  if (text.size() < 2 || text.front() != 'S' || text[1] == '0') return std::nullopt;
  ModeIndex n = 0;
  const char* first = text.data() + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, n);
  // "S-1" parses to -1 and fails n < 1; any trailing text fails end != last.
  if (error != std::errc() || end != last || n < 1) return std::nullopt;
  return n;
}

}  // namespace bls
