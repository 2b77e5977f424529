// map [--paint g|chi2] [--project FILE] [--control NAME=VALUE]... [--set NAME=VALUE]...
// What the window's "Cij correlations" button paints, as CSV.
#include <cstddef>
#include <limits>
#include <string>

#include "cli/Command.h"
#include "cli/SystemInputs.h"
#include "cli/WindowRun.h"
#include "fitting/MapCsv.h"
#include "fitting/MapTables.h"

namespace bls::cli {

namespace {

// Prepares the window, runs the same event as the map button and prints the cells it painted.
// --paint and the pair check are applied on the prepared window inside the event, so both see the
// effect of --project and --control.
class MapCommand : public Command {
 public:
  void addOptions(CLI::App& command) override {
    AddWindowOptions(command, window_);
    command
        .add_option("--paint", paint_,
                    "what each cell holds: g, the g correlator (the default), or chi2, chi2 of the measured "
                    "table above the map's minimum, the sigmas absolute and every other parameter at its "
                    "current value (the window's \"Δχ² map\" box, CheckBox30)")
        ->check(CLI::IsMember({"g", "chi2"}));
    command.footer(
        "Prints x,y,value: the swept constants in GPa and the cell's value, cell by cell in the order the "
        "window paints them. The pair is RadioGroup1 (x) and RadioGroup2 (y), items c11_S, c12_S, c11_L, "
        "c12_L from 0, x before y; the resolution RadioGroup5.");
  }

  void run(std::ostream& out) override {
    FormEvents window;
    // The string must outlive the event, since the workspace keeps only its address.
    std::string scanLines;  // the button's scan writes no file here
    window.workspace().scanOutput = &scanLines;
    // Set to the largest size_t the type holds.
    window.workspace().plots.mostCells = std::numeric_limits<std::size_t>::max();
    // RunWindowEvent runs PrepareWindow before this lambda, so --paint overrides any --control
    // given for CheckBox30.
    RunWindowEvent(window, window_, [&window, this] {
      Form& form = window.workspace().form;
      // Without --paint the box says, as it stands after --project and --control.
      if (!paint_.empty()) form.setChecked(ControlId::CheckBox30, paint_ == "chi2");
      // A pair without a map, for example a y item before the x item, is refused here as a usage
      // error instead of reaching the button.
      if (MapPairOf(form.itemIndex(ControlId::RadioGroup1), form.itemIndex(ControlId::RadioGroup2)) ==
          nullptr) {
        throw UsageError(
            "RadioGroup1, RadioGroup2: no map of this pair; the x item must come before the y item");
      }
      window.Button6Click();
    });
    // Reached only if the event raised no fault, because RunWindowEvent throws on the first one.
    out << MapCellsCsv(window.workspace().plots.cells);
  }

 private:
  WindowOptions window_;
  // Empty when --paint is absent; otherwise CLI::IsMember allows only "g" or "chi2".
  std::string paint_;
};

}  // namespace

std::unique_ptr<Command> MakeMapCommand() { return std::make_unique<MapCommand>(); }

}  // namespace bls::cli
