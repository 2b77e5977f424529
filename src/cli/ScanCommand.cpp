// scan [--project FILE] [--control NAME=VALUE]... [--set NAME=VALUE]...
// What the window's "det_g" button runs; prints what it writes to the scan
// file, byte for byte, and writes no file.
#include <string>

#include "cli/Command.h"
#include "cli/SystemInputs.h"
#include "cli/WindowRun.h"

namespace bls::cli {

namespace {

class ScanCommand : public Command {
 public:
  void addOptions(CLI::App& command) override {
    AddWindowOptions(command, window_);
    command.footer(
        "Prints one line \"v  |det_g|\" per sample (10 significant digits, CR LF), as the window writes "
        "test.txt. The velocity range and step are the edits Edit180, Edit181 and Edit179, the angle "
        "RadioGroup3.");
  }

  void run(std::ostream& out) override {
    FormEvents window;
    std::string lines;
    window.workspace().scanOutput = &lines;
    RunWindowEvent(window, window_, [&window] { window.Button7Click(); });
    out << lines;
  }

 private:
  WindowOptions window_;
};

}  // namespace

std::unique_ptr<Command> MakeScanCommand() { return std::make_unique<ScanCommand>(); }

}  // namespace bls::cli
