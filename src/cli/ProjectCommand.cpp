// project [--project FILE] [--control NAME=VALUE]... [--set NAME=VALUE]...
// The resulting project file on standard output, for scripts that make
// variants of a project.
#include "cli/Command.h"
#include "cli/SystemInputs.h"
#include "io/IoError.h"
#include "io/ProjectFile.h"

namespace bls::cli {

namespace {

class ProjectCommand : public Command {
 public:
  void addOptions(CLI::App& command) override { AddWindowOptions(command, window_); }

  void run(std::ostream& out) override {
    FormEvents window;
    PrepareWindow(window, window_);
    try {
      out << ProjectJson(window.workspace().form, window.workspace().model);
    } catch (const IoError& e) {
      throw UsageError(e.what());
    }
  }

 private:
  WindowOptions window_;
};

}  // namespace

std::unique_ptr<Command> MakeProjectCommand() { return std::make_unique<ProjectCommand>(); }

}  // namespace bls::cli
