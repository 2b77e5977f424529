// fit [--project FILE] [--control NAME=VALUE]... [--set NAME=VALUE]... [--data FILE.csv] --free NAME,NAME,...
#include <algorithm>
#include <string>

#include "cli/Command.h"
#include "cli/SystemInputs.h"
#include "events/FormEvents.h"
#include "fit/Fit.h"
#include "fit/FitReport.h"
#include "io/IoError.h"
#include "io/MeasuredCsv.h"
#include "io/TablePeaks.h"

namespace bls::cli {

namespace {

// Joins the name of each parameter in kAllFitParameters, in that order and separated by ", ", for
// the help text of --free and for its error message.
std::string FreeNames() {
  std::string names;
  for (FitParameter p : kAllFitParameters)
    names += (names.empty() ? "" : ", ") + std::string(ParameterName(p));
  return names;
}

// Each item that SplitList finds, empty ones included, must parse as a parameter name, or a
// UsageError lists the accepted names. A name given twice is refused. The result keeps the order
// of the text.
std::vector<FitParameter> ParseFree(const std::string& text) {
  std::vector<FitParameter> free;
  for (const std::string_view name : SplitList(text)) {
    const std::optional<FitParameter> p = ParseParameterName(name);
    if (!p) throw UsageError("--free: \"" + std::string(name) + "\" is not one of " + FreeNames());
    if (std::find(free.begin(), free.end(), *p) != free.end()) {
      throw UsageError("--free: " + std::string(name) + " is named twice");
    }
    free.push_back(*p);
  }
  return free;
}

class FitCommand : public Command {
 public:
  void addOptions(CLI::App& command) override {
    AddWindowOptions(command, window_, " (free parameters start there)");
    command
        .add_option("--data", data_,
                    "measured peaks as CSV with the header angle_deg,mode,frequency_ghz,uncertainty_ghz "
                    "(mode R, S1 ... S4; uncertainty one standard deviation); without it the window's table "
                    "(its checked columns, after --project and --control)")
        ->type_name("FILE.csv");
    command.add_option("--free", free_, "the parameters to fit, comma-separated: " + FreeNames())
        ->type_name("NAME,NAME,...")
        ->required();
  }

  // The window's sample values are the fit's starting point, and the free list says which of them
  // may move. The peaks come from the CSV file or from the prepared window's table. A file error
  // or a refusal from CheckFitRequest becomes a UsageError before any fitting starts.
  void run(std::ostream& out) override {
    FormEvents window;
    PrepareWindow(window, window_);
    FitRequest request;
    request.values = InputsOf(window.workspace()).sample;
    // Parsed after PrepareWindow, so a bad --project, --control or --set is reported before a bad
    // --free.
    request.free = ParseFree(free_);
    try {
      // An empty path means --data was not given, so the table is read as it stands after
      // --project, --control and --set.
      request.peaks = data_.empty() ? ReadMeasuredTable(window.workspace().form) : LoadMeasuredCsvFile(data_);
    } catch (const IoError& e) {
      throw UsageError(e.what());
    }
    if (const std::optional<std::string> bad = CheckFitRequest(request)) throw UsageError(*bad);
    const FitResult result = FitPeaks(BranchModeSolver(), request);
    out << FitReportJson(result).dump(2) << '\n';
    // The report is printed either way; only a fit that did not converge gives exit status 1.
    status_ = result.converged ? 0 : 1;
  }

  int exitStatus() const override { return status_; }

 private:
  WindowOptions window_;
  std::string data_;
  std::string free_;
  // Stays 0 until run finishes a fit.
  int status_ = 0;
};

}  // namespace

std::unique_ptr<Command> MakeFitCommand() { return std::make_unique<FitCommand>(); }

}  // namespace bls::cli
