/*
 * Turns the shared options into a prepared window and reads a command's inputs from it.
 * AddWindowOptions binds --project, --control and --set to a WindowOptions. PrepareWindow then
 * applies them in that fixed order: the project file, then each control, then each setting, so a
 * later step overrides an earlier one. IoErrors from loading or parsing become UsageError, and
 * ApplySetting throws UsageError itself. The strict number parsers and SplitList are shared with
 * other commands to read argument values.
 */
#include "cli/SystemInputs.h"

#include <charconv>
#include <cmath>

#include "cli/Command.h"
#include "fitting/ChiSquareMap.h"
#include "io/ControlValues.h"
#include "io/IoError.h"
#include "io/ProjectFile.h"
#include "model/HandyMode.h"
#include "numeric/ShortestText.h"

namespace bls::cli {

namespace {

// What --set changes: an edit's text, or a modified constant through its
// Handy Mode slider.
struct Setting {
  // Matched exactly against the text before the first '='.
  std::string_view name;
  // A ScrollBar control is set through SetModifiedConstant; any other control gets the value's
  // text.
  ControlId control;
  bool positive;  // must be > 0 (the densities and constants are checked by the physics)
};

// Table order is the order of the names in the help text and in the error message.
const Setting kSettings[] = {
    {"lambda_nm", ControlId::Edit4, true},           {"thickness_nm", ControlId::Edit6, true},
    {"density_substrate", ControlId::Edit1, false},  {"density_layer", ControlId::Edit5, false},
    {"c11_substrate", ControlId::ScrollBar5, false}, {"c12_substrate", ControlId::ScrollBar6, false},
    {"c11_layer", ControlId::ScrollBar9, false},     {"c12_layer", ControlId::ScrollBar10, false},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits with an optional point (a digit on at least one side),
// optional exponent with optional sign and digits.
bool IsStrictNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  // A point alone, as in "." or "-.", has no digit and is refused; ".5" and "5." each have one and
  // pass.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
    // "1e" and "1e+" are refused; "1.5e-3" passes.
    if (exponent == 0) return false;
  }
  // Anything left over is refused, so " 1" and "1 " fail.
  return i == t.size();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

SystemInputs InputsOf(const Workspace& ws) {
  // Edit167 and Edit170 give the q*d range.
  return {CurrentSampleValues(ws), ws.form.number(ControlId::Edit167), ws.form.number(ControlId::Edit170)};
}

void AddWindowOptions(CLI::App& command, WindowOptions& options, const std::string& setNote) {
  command.add_option("--project", options.project, "start from this project file (the window's File > Save)")
      ->type_name("FILE");
  command
      .add_option(
          "--control", options.controls,
          "set a control as a user would, by its window name: an edit's text, 0 or 1 for a check box, "
          "the item index from 0 for a radio group, the position for a slider; after --project")
      ->type_name("NAME=VALUE");
  std::string names;
  for (const Setting& s : kSettings) names += (names.empty() ? "" : ", ") + std::string(s.name);
  command
      .add_option(
          "--set", options.settings,
          "change an input from the window's value" + setNote + ", after --control; NAME is one of " + names)
      ->type_name("NAME=VALUE");
}

namespace {

// A name matched without any '=', as in "lambda_nm", is still refused by the npos test. A second
// '=' stays in the value text, where ParseStrictNumber refuses it.
void ApplySetting(Workspace& ws, const std::string& setting) {
  const std::size_t equals = setting.find('=');
  const std::string_view name = std::string_view(setting).substr(0, equals);
  const Setting* found = nullptr;
  for (const Setting& s : kSettings) {
    if (s.name == name) found = &s;
  }
  if (equals == std::string::npos || found == nullptr) {
    std::string known;
    for (const Setting& s : kSettings) known += (known.empty() ? "" : ", ") + std::string(s.name);
    throw UsageError("--set " + Quoted(setting) + ": expected NAME=VALUE with NAME one of " + known);
  }
  const std::string what = "--set " + std::string(name);
  const std::string_view text = std::string_view(setting).substr(equals + 1);
  const TFloat value = ParseStrictNumber(text, what);
  // Applies only to lambda_nm and thickness_nm; for example thickness_nm=0 or thickness_nm=-5 is
  // refused here.
  if (found->positive && !(value > 0)) {
    throw UsageError(what + ": " + ShortestText(static_cast<double>(value)) + " is not positive");
  }
  if (KindOf(found->control) == ControlKind::ScrollBar) {
    SetModifiedConstant(ws, found->control, value);
  } else {
    // Typed as given: the edit reads it back as the same number.
    ws.form.setText(found->control, std::string(text));
  }
}

}  // namespace

// --set runs after --control, so "--control Edit6=100 --set thickness_nm=200" leaves 200 in Edit6.
// ApplySetting is outside the try because it already throws UsageError.
void PrepareWindow(FormEvents& window, const WindowOptions& options) {
  Workspace& ws = window.workspace();
  try {
    if (!options.project.empty()) ApplyProject(LoadProjectFile(options.project), ws.form, ws.model);
    for (const std::string& control : options.controls) {
      ApplyControlSetting(ParseControlArgument(control), ws.form);
    }
  } catch (const IoError& e) {
    throw UsageError(e.what());
  }
  for (const std::string& setting : options.settings) ApplySetting(ws, setting);
}

// The window is local and discarded; only the values read from it are returned.
SystemInputs PreparedInputs(const WindowOptions& options) {
  FormEvents window;
  PrepareWindow(window, options);
  return InputsOf(window.workspace());
}

// The shape test comes first, so ParseNumber only sees accepted text. A result that is infinite or
// NaN is reported as out of range.
TFloat ParseStrictNumber(std::string_view text, std::string_view what) {
  if (!IsStrictNumber(text)) throw UsageError(std::string(what) + ": " + Quoted(text) + " is not a number");
  const TFloat value = ParseNumber(std::string(text));
  if (!std::isfinite(value)) throw UsageError(std::string(what) + ": " + Quoted(text) + " is out of range");
  return value;
}

// std::from_chars reports errc::result_out_of_range for text such as "1e400" that overflows a
// double.
double ParseStrictDouble(std::string_view text, std::string_view what) {
  if (!IsStrictNumber(text)) throw UsageError(std::string(what) + ": " + Quoted(text) + " is not a number");
  // from_chars reads no leading '+'.
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    throw UsageError(std::string(what) + ": " + Quoted(text) + " is out of range");
  }
  return value;
}

// Splits at every comma: "a,,b" gives "a", "", "b"; "" gives one empty item; "a," ends with an
// empty item. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    items.push_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

Material SubstrateOf(const SystemInputs& in) { return Structure(in.sample).substrate; }

Material LayerOf(const SystemInputs& in) { return Structure(in.sample).layer; }

}  // namespace bls::cli
