// The inputs of a command: the window as it stands after start-up, a project
// file (--project), controls set as a user would (--control NAME=VALUE) and
// the laser line, thickness, densities and elastic constants (--set
// NAME=VALUE); from that window the laser line, the layer thickness, the
// densities and the elastic constants a command computes with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "events/FormEvents.h"
#include "fit/FitParameters.h"
#include "physics/Material.h"

namespace CLI {
class App;
}

namespace bls::cli {

struct SystemInputs {
  SampleValues sample;
  // The q*d range of the window's dispersion plot.
  TFloat qdMin = 0, qdMax = 0;
};

// What a command computes with, from the window: the modified constants of
// its model, the densities, thickness and laser line from their edits, the
// dispersion plot's q*d range from its range edits.
SystemInputs InputsOf(const Workspace& ws);

// The options every command shares.
struct WindowOptions {
  std::string project;                // --project FILE
  std::vector<std::string> controls;  // --control NAME=VALUE, in order
  std::vector<std::string> settings;  // --set NAME=VALUE, in order
};

// Declares --project, --control and --set on a command; --help lists the
// names --set accepts. `setNote` follows "the window's value" in the help
// text of --set.
void AddWindowOptions(CLI::App& command, WindowOptions& options, const std::string& setNote = "");

// The window after its creation event (every control at its default), then
// the project file, each --control as a user would type or click it and
// each --set, in that order; no event runs. --set replaces the modified
// constant it names and shows it as the slider would (the slider stays),
// or types its number into the laser line, thickness or density edit.
// Throws UsageError naming the bad file, control, name or value.
void PrepareWindow(FormEvents& window, const WindowOptions& options);

// The same on a fresh window, read as InputsOf.
SystemInputs PreparedInputs(const WindowOptions& options);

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
