// branches [--project FILE] [--control NAME=VALUE]... [--set NAME=VALUE]...
//          [--qd LIST | --qd-min A --qd-max B --points N] [--modes R,S1,...] [--true-only]
#include <algorithm>
#include <charconv>
#include <string>

#include "cli/Command.h"
#include "cli/SystemInputs.h"
#include "numeric/ShortestText.h"
#include "physics/BranchesCsv.h"
#include "physics/ModePaths.h"

namespace bls::cli {

namespace {

// Every q*d the command traces must lie in this closed range, whether it comes from --qd, from
// --qd-min/--qd-max or from the window. kQdHigh also becomes the cut-off limit in run, so modes
// whose cut-off lies up to q*d = 30 are followed.
constexpr double kQdLow = 0.01, kQdHigh = 30;
// Used when --points is absent, whether the grid's ends come from the options or from the window.
constexpr int kDefaultPoints = 100;
// A million points would take minutes; this many take seconds.
constexpr int kMostPoints = 100000;

// What the kinds of row mean, for --help.
constexpr const char* kKinds =
    "Rows run mode by mode (R, S1, S2, ...), q*d ascending; each mode has at most one row per q*d. kind "
    "'true': a surface mode below the substrate's transverse velocity vT_S. Past its cut-off a mode goes on "
    "as 'improper' (velocity_imag 0, velocity at most vT_S, the substrate's transverse wave growing with "
    "depth: no mode, the bridge to the leaky part) up to the q*d where it merges with a second such root, "
    "then as 'leaky' (velocity_imag < 0: it radiates transverse waves into the substrate) until its "
    "velocity reaches the substrate's longitudinal velocity, which a warning on standard error reports. "
    "Modes whose cut-off lies up to q*d = 30 are followed. A leaky mode's line has the intrinsic full width "
    "at half maximum 2 |Im f| = |velocity_imag| q / pi (Hz, q the wave vector in 1/m); a measured line "
    "adds the instrumental and aperture broadening.";

// The test is written as a negated range check, so a NaN fails it as well, because every
// comparison with NaN is false.
void CheckQd(double qd, const std::string& what) {
  if (!(qd >= kQdLow && qd <= kQdHigh)) {
    throw UsageError(what + ": q*d " + ShortestText(qd) + " lies outside [0.01, 30]");
  }
}

// The digits-only check rejects a sign, spaces and "+" before from_chars is trusted. from_chars
// must also consume the whole text.
int ParsePoints(const std::string& text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      error != std::errc() || end != text.data() + text.size() || n > kMostPoints) {
    // Only overflow, or a value that parsed but exceeds kMostPoints, counts as "more than". For
    // example, "100001" and "99999999999" both give "more than 100000", while "", "-3" and "1.5"
    // give "not a whole number".
    if (error == std::errc::result_out_of_range || (error == std::errc() && n > kMostPoints)) {
      throw UsageError("--points: " + text + " is more than " + std::to_string(kMostPoints));
    }
    throw UsageError("--points: \"" + text + "\" is not a whole number");
  }
  // At least two points are needed because the grid in requestedQd divides by n - 1.
  if (n < 2) throw UsageError("--points: " + text + " is fewer than 2");
  return n;
}

// Keeps the option texts as raw strings and parses them strictly in run. Its usage errors
// therefore carry this command's wording rather than CLI11's.
class BranchesCommand : public Command {
 public:
  // Must run before run. The CLI::Option pointers it stores are read later through count() to tell
  // which options were given.
  void addOptions(CLI::App& command) override {
    AddWindowOptions(command, window_);
    qd_ = command.add_option("--qd", qdList_, "comma-separated q*d values, each in [0.01, 30]")
              ->type_name("LIST");
    qdMin_ = command.add_option("--qd-min", qdMinText_, "first q*d of an even grid (default: the window's)")
                 ->type_name("A");
    qdMax_ =
        command.add_option("--qd-max", qdMaxText_, "last q*d of the grid, exactly (default: the window's)")
            ->type_name("B");
    points_ = command.add_option("--points", pointsText_, "number of grid points, at least 2 (default 100)")
                  ->type_name("N");
    // CLI11 reports --qd combined with any grid option as a parse error, which RunCli turns into
    // exit status 2.
    qd_->excludes(qdMin_)->excludes(qdMax_)->excludes(points_);
    modes_ =
        command.add_option("--modes", modesText_, "the modes to print (default: every mode that exists)")
            ->type_name("R,S1,...");
    command.add_flag("--true-only", trueOnly_, "only the true modes: no improper or leaky rows");
    command.footer(kKinds);
  }

  std::vector<std::string> warnings() const override { return warnings_; }

  // Inputs, q*d and modes are all parsed before tracing, so bad input throws before any
  // computation. The CSV is written in one piece at the end, so a failure leaves out empty.
  void run(std::ostream& out) override {
    SystemInputs inputs = PreparedInputs(window_);
    const std::vector<double> qd = requestedQd(inputs);
    const std::vector<ModeIndex> modes = requestedModes();

    const SecularFunction f(SubstrateOf(inputs), LayerOf(inputs));
    PathOptions options;
    // With --true-only, tracing stops at each cut-off, so no improper or leaky rows appear.
    options.pastCutOffs = !trueOnly_;
    options.cutOffLimit = kQdHigh;
    // An empty list here means every mode that exists.
    options.modes = modes;
    const ModePaths paths = TraceModePaths(f, std::vector<TFloat>(qd.begin(), qd.end()), options);

    // Cleared so a second run on the same object does not repeat earlier warnings.
    warnings_.clear();
    for (const BranchWarning& w : paths.warnings) warnings_.push_back(w.text);
    out << BranchesCsv(paths);
  }

 private:
  // Ascending, each value once.
  std::vector<double> requestedQd(const SystemInputs& inputs) const {
    std::vector<double> qd;
    if (qd_->count() > 0) {
      for (const std::string_view item : SplitList(qdList_)) {
        qd.push_back(ParseStrictDouble(item, "--qd"));
        CheckQd(qd.back(), "--qd");
      }
    } else {
      // Decides only the wording of range errors. One end may come from its option and the other
      // from the window.
      const bool own = qdMin_->count() > 0 || qdMax_->count() > 0;
      const std::string what = own ? "--qd-min/--qd-max" : "the window's q*d range";
      const double a =
          qdMin_->count() > 0 ? ParseStrictDouble(qdMinText_, "--qd-min") : static_cast<double>(inputs.qdMin);
      const double b =
          qdMax_->count() > 0 ? ParseStrictDouble(qdMaxText_, "--qd-max") : static_cast<double>(inputs.qdMax);
      const int n = points_->count() > 0 ? ParsePoints(pointsText_) : kDefaultPoints;
      CheckQd(a, what);
      CheckQd(b, what);
      // Also rejects equal ends, for example --qd-min 1 --qd-max 1.
      if (!(a < b)) throw UsageError(what + ": " + ShortestText(a) + " is not below " + ShortestText(b));
      // The last point is set to b exactly, so rounding in the formula cannot miss the requested
      // end. For a = 0.7, b = 1.45, n = 100, the step is 0.75 / 99.
      for (int i = 0; i < n; ++i) qd.push_back(i == n - 1 ? b : a + (b - a) * i / (n - 1));
    }
    // A --qd list may be unordered or repeated: "1,0.5,1" becomes 0.5, 1. Only exactly equal
    // values are merged.
    std::sort(qd.begin(), qd.end());
    qd.erase(std::unique(qd.begin(), qd.end()), qd.end());
    return qd;
  }

  // Ascending, each once; empty for every mode.
  std::vector<ModeIndex> requestedModes() const {
    std::vector<ModeIndex> modes;
    // An empty result tells the tracer to print every mode.
    if (modes_->count() == 0) return modes;
    for (const std::string_view item : SplitList(modesText_)) {
      const std::optional<ModeIndex> mode = ParseModeName(item);
      if (!mode) throw UsageError("--modes: \"" + std::string(item) + "\" is not a mode (R, S1, S2, ...)");
      modes.push_back(*mode);
    }
    // Duplicates such as "S1,S1" collapse to one entry.
    std::sort(modes.begin(), modes.end());
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
  }

  WindowOptions window_;
  std::vector<std::string> warnings_;
  bool trueOnly_ = false;
  // Raw texts of the options, filled by CLI11 during parsing and read only in run.
  std::string qdList_, qdMinText_, qdMaxText_, pointsText_, modesText_;
  CLI::Option* qd_ = nullptr;
  CLI::Option* qdMin_ = nullptr;
  CLI::Option* qdMax_ = nullptr;
  CLI::Option* points_ = nullptr;
  CLI::Option* modes_ = nullptr;
};

}  // namespace

// Called through CommandTable, once per RunCli call.
std::unique_ptr<Command> MakeBranchesCommand() { return std::make_unique<BranchesCommand>(); }

}  // namespace bls::cli
