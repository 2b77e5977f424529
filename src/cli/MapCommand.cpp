// map [--paint g] [--project FILE] [--control NAME=VALUE]... [--set NAME=VALUE]...
// What the window's "Cij correlations" button paints, as CSV.
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/SystemInputs.h"
#include "cli/WindowRun.h"
#include "fitting/MapCsv.h"
#include "fitting/MapTables.h"

namespace bls::cli {

namespace {

class MapCommand : public Command {
 public:
  void addOptions(CLI::App& command) override {
    AddWindowOptions(command, window_);
    command.add_option("--paint", paint_, "what each cell holds: g, the g correlator (the default)")
        ->check(CLI::IsMember({"g"}));
    command.footer(
        "Prints x,y,value: the swept constants in GPa and the cell's value, cell by cell in the order the "
        "window paints them. The pair is RadioGroup1 (x) and RadioGroup2 (y), items c11_S, c12_S, c11_L, "
        "c12_L from 0, x before y; the resolution RadioGroup5.");
  }

  void run(std::ostream& out) override {
    FormEvents window;
    std::string scanLines;  // the button's scan writes no file here
    std::vector<MapCellValue> cells;
    window.workspace().scanOutput = &scanLines;
    window.workspace().mapCells = &cells;
    RunWindowEvent(window, window_, [&window] {
      const Form& form = window.workspace().form;
      if (MapPairOf(form.itemIndex(ControlId::RadioGroup1), form.itemIndex(ControlId::RadioGroup2)) ==
          nullptr) {
        throw UsageError(
            "RadioGroup1, RadioGroup2: no map of this pair; the x item must come before the y item");
      }
      window.Button6Click();
    });
    out << MapCellsCsv(cells);
  }

 private:
  WindowOptions window_;
  std::string paint_ = "g";
};

}  // namespace

std::unique_ptr<Command> MakeMapCommand() { return std::make_unique<MapCommand>(); }

}  // namespace bls::cli
