// The inputs of a command: the laser line, the layer thickness, the densities
// and the elastic constants, starting from the window's values at start-up
// and changed by --set NAME=VALUE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "physics/Material.h"

namespace CLI {
class App;
}

namespace bls::cli {

struct SystemInputs {
  TFloat lambdaNm = 0;                        // laser line, nm
  TFloat thicknessNm = 0;                     // layer thickness, nm
  TFloat densitySubstrate = 0;                // kg/m3
  TFloat densityLayer = 0;                    // kg/m3
  TFloat c11Substrate = 0, c12Substrate = 0;  // GPa
  TFloat c11Layer = 0, c12Layer = 0;          // GPa
  // The q*d range of the window's dispersion plot.
  TFloat qdMin = 0, qdMax = 0;
};

// What the window computes with right after start-up: its creation event
// takes the starting data and centres the sliders; the modified constants of
// its model, the densities, thickness and laser line from their edits, the
// dispersion plot's q*d range from its range edits.
SystemInputs WindowStartingValues();

// Declares --set NAME=VALUE on a command, collecting the texts in `settings`
// for ApplySettings; --help lists the names it accepts. `note` follows "the
// window's starting value" in the help text.
void AddSetOption(CLI::App& command, std::vector<std::string>& settings, const std::string& note = "");

// Applies each "NAME=VALUE"; throws UsageError naming the bad name or value.
// Values are strict numbers (the whole text), finite; the laser line and the
// thickness must be positive (the materials are checked by the physics).
void ApplySettings(SystemInputs& inputs, const std::vector<std::string>& settings);

// A strict decimal number: optional sign, digits with an optional point, an
// optional exponent, nothing else. Throws UsageError naming `what`.
TFloat ParseStrictNumber(std::string_view text, std::string_view what);
// The same, read as the nearest double.
double ParseStrictDouble(std::string_view text, std::string_view what);

// The items of a comma-separated list (empty items included).
std::vector<std::string_view> SplitList(std::string_view text);

// c44 = (c11 - c12)/2, as everywhere in the tool.
Material SubstrateOf(const SystemInputs& inputs);
Material LayerOf(const SystemInputs& inputs);

}  // namespace bls::cli
