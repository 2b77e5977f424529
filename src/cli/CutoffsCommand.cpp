// cutoffs [--project FILE] [--control NAME=VALUE]... [--set NAME=VALUE]...
#include <string>

#include "cli/Command.h"
#include "cli/SystemInputs.h"
#include "numeric/ShortestText.h"
#include "physics/CutOffs.h"

namespace bls::cli {

namespace {

// Takes only the window options and prints one CSV row per cut-off, as a mode name and its q*d.
class CutoffsCommand : public Command {
 public:
  void addOptions(CLI::App& command) override { AddWindowOptions(command, window_); }

  void run(std::ostream& out) override {
    SystemInputs inputs = PreparedInputs(window_);
    const SecularFunction f(SubstrateOf(inputs), LayerOf(inputs));
    std::string text = "mode,qd\n";
    // The search reaches q*d = 30, and rows below 0.01 are dropped, matching the range that
    // branches accepts. The text is built in full before anything is written to out.
    for (const CutOff& c : FindCutOffs(f, 30)) {
      if (c.qd >= 0.01L) text += ModeName(c.mode) + "," + ShortestText(static_cast<double>(c.qd)) + "\n";
    }
    out << text;
  }

 private:
  WindowOptions window_;
};

}  // namespace

std::unique_ptr<Command> MakeCutoffsCommand() { return std::make_unique<CutoffsCommand>(); }

}  // namespace bls::cli
