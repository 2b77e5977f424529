// Mode labels: the surface modes of a layer on a substrate, counted from the
// lowest velocity at a given q*d: 0 is the Rayleigh mode "R", n >= 1 the n-th
// Sezawa mode "S<n>".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bls {

using ModeIndex = int;

// "R", "S1", "S2", ...
std::string ModeName(ModeIndex mode);

// The index of "R", "S1", "S2", ... (exact text, no blanks); nothing for any
// other text, "S0" and leading zeros included.
std::optional<ModeIndex> ParseModeName(std::string_view text);

}  // namespace bls
