#include "cli/SystemInputs.h"

#include <charconv>
#include <cmath>

#include "cli/Command.h"
#include "events/FormEvents.h"
#include "numeric/ShortestText.h"

namespace bls::cli {

namespace {

struct Setting {
  std::string_view name;
  TFloat SystemInputs::*field;
};

const Setting kSettings[] = {
    {"lambda_nm", &SystemInputs::lambdaNm},
    {"thickness_nm", &SystemInputs::thicknessNm},
    {"density_substrate", &SystemInputs::densitySubstrate},
    {"density_layer", &SystemInputs::densityLayer},
    {"c11_substrate", &SystemInputs::c11Substrate},
    {"c12_substrate", &SystemInputs::c12Substrate},
    {"c11_layer", &SystemInputs::c11Layer},
    {"c12_layer", &SystemInputs::c12Layer},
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
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

SystemInputs WindowStartingValues() {
  const FormEvents window;
  const Workspace& ws = window.workspace();
  SystemInputs in;
  in.lambdaNm = ws.form.number(ControlId::Edit4);
  in.thicknessNm = ws.form.number(ControlId::Edit6);
  in.densitySubstrate = ws.form.number(ControlId::Edit1);
  in.densityLayer = ws.form.number(ControlId::Edit5);
  in.c11Substrate = ws.model.c11SubMod;
  in.c12Substrate = ws.model.c12SubMod;
  in.c11Layer = ws.model.c11LayMod;
  in.c12Layer = ws.model.c12LayMod;
  in.qdMin = ws.form.number(ControlId::Edit167);
  in.qdMax = ws.form.number(ControlId::Edit170);
  return in;
}

void AddSetOption(CLI::App& command, std::vector<std::string>& settings, const std::string& note) {
  std::string names;
  for (const Setting& s : kSettings) names += (names.empty() ? "" : ", ") + std::string(s.name);
  command
      .add_option("--set", settings,
                  "change an input from the window's starting value" + note + "; NAME is one of " + names)
      ->type_name("NAME=VALUE");
}

TFloat ParseStrictNumber(std::string_view text, std::string_view what) {
  if (!IsStrictNumber(text)) throw UsageError(std::string(what) + ": " + Quoted(text) + " is not a number");
  const TFloat value = ParseNumber(std::string(text));
  if (!std::isfinite(value)) throw UsageError(std::string(what) + ": " + Quoted(text) + " is out of range");
  return value;
}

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

void ApplySettings(SystemInputs& inputs, const std::vector<std::string>& settings) {
  for (const std::string& setting : settings) {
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
    const TFloat value = ParseStrictNumber(std::string_view(setting).substr(equals + 1), what);
    if ((found->field == &SystemInputs::lambdaNm || found->field == &SystemInputs::thicknessNm) &&
        !(value > 0)) {
      throw UsageError(what + ": " + ShortestText(static_cast<double>(value)) + " is not positive");
    }
    inputs.*(found->field) = value;
  }
}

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

Material SubstrateOf(const SystemInputs& in) {
  return IsotropicMaterial(in.densitySubstrate, in.c11Substrate, in.c12Substrate);
}

Material LayerOf(const SystemInputs& in) {
  return IsotropicMaterial(in.densityLayer, in.c11Layer, in.c12Layer);
}

}  // namespace bls::cli
