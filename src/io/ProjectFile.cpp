/*
 * Writes and reads project files as JSON. ProjectJson writes the input controls, the display
 * controls and the model values reached through two tables of member pointers, each model value as
 * exact text. ParseProject first checks the syntax and records where each path starts with
 * ReadJsonLayout, then lets the library parse and hands the tree to ProjectReader. ProjectReader
 * checks the header, the top-level keys, the controls, the displays and the model, in that order,
 * and throws IoError at the first fault with the line of its path. Writing, reading and
 * ApplyProject all walk the same two field tables.
 */
#include "io/ProjectFile.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "io/AtomicWrite.h"
#include "io/ControlRoles.h"
#include "io/ControlValues.h"
#include "io/FileRead.h"
#include "io/IoError.h"
#include "io/JsonLayout.h"
#include "io/NumberFields.h"

namespace bls {

namespace {

// Check boxes the window gained after the first project files were written
// ("Mode branches", "Δχ² map"): a file without them opens with them as the
// window starts, unchecked, which is what the program that wrote it showed.
// Every other input must be there.
bool AddedAfterFirstFiles(ControlId id) { return id == ControlId::CheckBox27 || id == ControlId::CheckBox30; }

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The model values a project keeps: what "Take starting data" and the
// sliders set, and the results that Enter does not compute again: the g
// correlator's, and the latest minimum of the dispersion curves, from which
// the next run of the curves draws its first dots. Every other field is
// computed again by the redraw of Enter before anything reads it.
struct ArrayField {
  // name is the key under "model"; member selects the Model array that the key's values fill and
  // are written from.
  const char* name;
  AngleArray Model::*member;
};
struct ScalarField {
  const char* name;
  TFloat Model::*member;
};

// OrderedJson keeps insertion order, so this order is the order of the arrays in a written file;
// reading takes any order.
constexpr ArrayField kArrayFields[] = {
    {"theta", &Model::theta},       {"freqR", &Model::freqR}, {"uncR", &Model::uncR},
    {"freqS1", &Model::freqS1},     {"uncS1", &Model::uncS1}, {"detAbsR", &Model::detAbsR},
    {"detAbsS1", &Model::detAbsS1},
};

// Reading requires every entry here, so a file written before an entry was added fails with no
// "<name>".
constexpr ScalarField kScalarFields[] = {
    {"lambdaNm", &Model::lambdaNm},
    {"thicknessNm", &Model::thicknessNm},
    {"c11SubStart", &Model::c11SubStart},
    {"c12SubStart", &Model::c12SubStart},
    {"c44SubStart", &Model::c44SubStart},
    {"c11LayStart", &Model::c11LayStart},
    {"c12LayStart", &Model::c12LayStart},
    {"c44LayStart", &Model::c44LayStart},
    {"handyRange", &Model::handyRange},
    {"c11SubMod", &Model::c11SubMod},
    {"c12SubMod", &Model::c12SubMod},
    {"c44SubMod", &Model::c44SubMod},
    {"c11LayMod", &Model::c11LayMod},
    {"c12LayMod", &Model::c12LayMod},
    {"c44LayMod", &Model::c44LayMod},
    {"lastMinimumVelocity", &Model::lastMinimumVelocity},
    {"coarseScaleFactor", &Model::coarseScaleFactor},
    {"gCorrelator", &Model::gCorrelator},
};

// Root, section, the arrays in "model": three levels. A little room above
// that lets a value of the wrong kind be reported as such.
constexpr int kMaxDepth = 8;

// Returns the text unchanged when TextProblem finds nothing. Otherwise it throws with no file name
// and a field such as "controls.<name>"; SaveProjectFile adds the path.
std::string TextFor(const std::string& section, ControlId id, const std::string& text) {
  if (const std::string why = TextProblem(text); !why.empty()) {
    throw IoError("", section + "." + ControlName(id), why);
  }
  return text;
}

// Reads a checked JSON document into a Project; every fault names its line.
class ProjectReader {
 public:
  // Holds references to fileName and layout, so both must outlive the reader; ParseProject creates
  // and uses it within one expression.
  ProjectReader(const std::string& fileName, const JsonLayout& layout)
      : fileName_(fileName), layout_(layout) {}

  // The header comes before requireKeys so that a file of another kind is reported as such, not as
  // a list of unknown keys. project_ is moved out, so each reader reads once.
  Project read(const Json& root) {
    if (!root.is_object()) fail("", "a project file is a JSON object, not " + kind(root));
    readHeader(root);
    requireKeys(root, "", {"format", "version", "controls", "displays", "model"});
    readControls(root.at("controls"));
    readDisplays(root.at("displays"));
    readModel(root.at("model"));
    return std::move(project_);
  }

 private:
  [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
    throw IoError(fileName_, path.empty() ? 0 : layout_.lineOf(path), 0, path, reason);
  }

  // Integers are told apart from other numbers (2 is "a whole number", 1.5 "a number"); type_name
  // gives the rest, with "an" before object and array.
  static std::string kind(const Json& value) {
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number";
    const std::string name = value.type_name();
    return (name == "object" || name == "array" ? "an " : "a ") + name;
  }

  void readHeader(const Json& root) {
    const auto format = root.find("format");
    if (format == root.end()) fail("", std::string("no \"format\": not a project file"));
    if (!format->is_string() || format->get<std::string>() != kProjectFormat) {
      fail("format", std::string("not a project file (expected \"") + kProjectFormat + "\")");
    }
    const auto version = root.find("version");
    if (version == root.end()) fail("", "no \"version\"");
    if (!version->is_number_integer()) fail("version", "expected a whole number, found " + kind(*version));
    // A value of 2 is reported as newer; 0 or -3 are not unsigned and end as "unknown version"
    // below. The unsigned check also catches values beyond int64 before get<std::int64_t> would
    // misread them.
    if (version->is_number_unsigned() && version->get<std::uint64_t>() > kProjectVersion) {
      fail("version", "version " + version->dump() + " is newer than this program, which reads version " +
                          std::to_string(kProjectVersion));
    }
    if (version->get<std::int64_t>() != kProjectVersion)
      fail("version", "unknown version " + version->dump());
  }

  // Exactly these keys: each one there, no other.
  void requireKeys(const Json& object, const std::string& path, std::initializer_list<const char*> keys) {
    // Unknown keys are reported before missing ones, each under its own path.
    const std::set<std::string> known(keys.begin(), keys.end());
    for (const auto& [key, value] : object.items()) {
      if (known.count(key) == 0) fail(join(path, key), "unknown key");
    }
    for (const char* key : keys) {
      if (!object.contains(key)) fail(path, std::string("no \"") + key + "\"");
    }
  }

  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

  void requireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) fail(path, "expected an object, found " + kind(value));
  }

  void readControls(const Json& controls) {
    requireObject(controls, "controls");
    for (const auto& [name, value] : controls.items()) {
      const std::string path = "controls." + name;
      // An empty reason means the name is an input. The dereference of ControlByName below relies
      // on that: NotAnInputReason must report every unknown name. A display's name gets a hint
      // that points to "displays".
      if (const std::string why = NotAnInputReason(name); !why.empty()) {
        const std::optional<ControlId> id = ControlByName(name);
        fail(path, id && IsDisplayControl(*id) ? why + " (its text belongs under \"displays\")" : why);
      }
      // Each control goes into project_.form as it is read. A later fault throws, and the partly
      // filled project goes with the reader.
      ApplyControlSetting(settingOf(*ControlByName(name), value, path), project_.form);
    }
    for (const ControlId id : InputControls()) {
      // The first missing input in window order is reported; only the two late check boxes may be
      // absent and keep the Form's starting state.
      if (controls.contains(ControlName(id)) || AddedAfterFirstFiles(id)) continue;
      fail("controls", std::string("no value for ") + ControlName(id));
    }
  }

  ControlSetting settingOf(ControlId id, const Json& value, const std::string& path) {
    switch (KindOf(id)) {
      // 1.0 is a JSON float, not an integer, so it is refused like 2.
      case ControlKind::CheckBox:
        if (value.is_boolean()) return {id, value.get<bool>()};
        if (value.is_number_integer() && (value == 0 || value == 1)) return {id, value == 1};
        // fail does not return, so there is no fall-through into the next case.
        fail(path, "expected true, false, 0 or 1 (a check box), found " + value.dump());
      case ControlKind::RadioGroup:
      case ControlKind::ScrollBar:
      case ControlKind::TrackBar: {
        const char* what = KindOf(id) == ControlKind::RadioGroup ? "an item index" : "a position";
        if (!value.is_number_integer())
          fail(path, std::string("expected ") + what + ", found " + kind(value));
        // Unsigned values above INT_MAX are refused here, e.g. 2^63, which would come back
        // negative from get<std::int64_t>. Everything else goes to IntegerProblem for this
        // control.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
          fail(path, value.dump() + " is out of range");
        }
        const long long number = value.get<std::int64_t>();
        if (const std::string why = IntegerProblem(id, number); !why.empty()) fail(path, why);
        return {id, static_cast<int>(number)};
      }
      default:
        // An edit's text is taken as the file holds it.
        if (!value.is_string()) fail(path, "expected a string (the edit's text), found " + kind(value));
        return {id, value.get<std::string>()};
    }
  }

  void readDisplays(const Json& displays) {
    requireObject(displays, "displays");
    for (const auto& [name, value] : displays.items()) {
      const std::string path = "displays." + name;
      const std::optional<ControlId> id = ControlByName(name);
      if (!id) fail(path, "no control of the window has this name");
      // A name that is an input gets a hint that points to "controls", so a value filed under the
      // wrong section is named as such.
      if (!IsDisplayControl(*id)) {
        fail(path, IsInputControl(*id) ? "an input (its value belongs under \"controls\")" : "not a display");
      }
      if (!value.is_string()) fail(path, "expected a string (the display's text), found " + kind(value));
      project_.form.setText(*id, value.get<std::string>());
    }
    // A missing display text is a fault: a file must hold every display.
    for (const ControlId id : DisplayControls()) {
      if (!displays.contains(ControlName(id)))
        fail("displays", std::string("no text for ") + ControlName(id));
    }
  }

  // Model values must be JSON strings, so an unquoted 1.5 is refused. ParseExactText accepts "inf"
  // and "-nan" and refuses a decimal beyond the extended range.
  TFloat exactValue(const Json& value, const std::string& path) {
    if (!value.is_string()) fail(path, "expected a number written as a string, found " + kind(value));
    const std::optional<TFloat> number = ParseExactText(value.get_ref<const std::string&>());
    if (!number) fail(path, Quoted(value.get_ref<const std::string&>()) + " is not a number");
    return *number;
  }

  // Unknown keys are checked first, then the arrays, then the scalars, each in table order, so the
  // reported fault is the first found in that order.
  void readModel(const Json& model) {
    requireObject(model, "model");
    std::set<std::string> known;
    for (const ArrayField& field : kArrayFields) known.insert(field.name);
    for (const ScalarField& field : kScalarFields) known.insert(field.name);
    for (const auto& [key, value] : model.items()) {
      if (known.count(key) == 0) fail("model." + key, "unknown key");
    }
    for (const ArrayField& field : kArrayFields) {
      const std::string path = std::string("model.") + field.name;
      if (!model.contains(field.name)) fail("model", std::string("no \"") + field.name + "\"");
      const Json& values = model.at(field.name);
      // For an array of 13 values the reason reads "expected an array of 14 numbers, found an
      // array of 13".
      if (!values.is_array() || values.size() != kAngleCount) {
        fail(path, "expected an array of " + std::to_string(kAngleCount) + " numbers, found " + kind(values) +
                       (values.is_array() ? " of " + std::to_string(values.size()) : ""));
      }
      // Each element's path ends in its index, e.g. "model.theta[3]", so the fault names that
      // element's line.
      for (std::size_t i = 0; i < values.size(); ++i) {
        (project_.model.*field.member)[i] = exactValue(values[i], path + "[" + std::to_string(i) + "]");
      }
    }
    for (const ScalarField& field : kScalarFields) {
      if (!model.contains(field.name)) fail("model", std::string("no \"") + field.name + "\"");
      project_.model.*field.member = exactValue(model.at(field.name), std::string("model.") + field.name);
    }
  }

  const std::string& fileName_;
  const JsonLayout& layout_;
  // Starts as a default Project: controls not in the file keep their defaults, and model fields
  // outside the tables stay zero.
  Project project_;
};

}  // namespace

// Keys come out in insertion order: format, version, controls, displays, model. Controls follow
// InputControls, displays follow DisplayControls, and the model follows the two tables.
std::string ProjectJson(const Form& form, const Model& model) {
  OrderedJson root;
  root["format"] = kProjectFormat;
  root["version"] = kProjectVersion;
  OrderedJson& controls = root["controls"] = OrderedJson::object();
  for (const ControlId id : InputControls()) {
    switch (KindOf(id)) {
      case ControlKind::CheckBox:
        controls[ControlName(id)] = form.checked(id);
        break;
      case ControlKind::RadioGroup:
        controls[ControlName(id)] = form.itemIndex(id);
        break;
      case ControlKind::ScrollBar:
      case ControlKind::TrackBar:
        controls[ControlName(id)] = form.position(id);
        break;
      default:
        // Only text can hold what JSON cannot; the other kinds are numbers or booleans.
        controls[ControlName(id)] = TextFor("controls", id, form.text(id));
        break;
    }
  }
  OrderedJson& displays = root["displays"] = OrderedJson::object();
  for (const ControlId id : DisplayControls())
    displays[ControlName(id)] = TextFor("displays", id, form.text(id));
  OrderedJson& values = root["model"] = OrderedJson::object();
  for (const ArrayField& field : kArrayFields) {
    OrderedJson& array = values[field.name] = OrderedJson::array();
    // Each value is written as a string, so extended precision, infinities and NaN signs survive;
    // JSON numbers could not hold them.
    for (const TFloat value : model.*field.member) array.push_back(ExactText(value));
  }
  for (const ScalarField& field : kScalarFields) values[field.name] = ExactText(model.*field.member);
  // dump(2) gives the two-space indents; the trailing newline ends the file with a line break.
  return root.dump(2) + "\n";
}

Project ParseProject(std::string_view text, const std::string& fileName) {
  // ReadJsonLayout throws for bad syntax or nesting deeper than kMaxDepth. It also records each
  // path's line for the reader's messages.
  const JsonLayout layout = ReadJsonLayout(text, fileName, kMaxDepth);
  // The syntax is checked: the library's own parse cannot fail now.
  const Json root = Json::parse(text.begin(), text.end());
  return ProjectReader(fileName, layout).read(root);
}

// ReadFileLimited refuses anything larger than kMaxProjectBytes before it is parsed.
Project LoadProjectFile(const std::filesystem::path& path) {
  return ParseProject(ReadFileLimited(path, kMaxProjectBytes), path.string());
}

// If building the text fails, the file is never touched; the error from ProjectJson carries no
// file name, so it is thrown again with the path.
void SaveProjectFile(const std::filesystem::path& path, const Form& form, const Model& model) {
  std::string json;
  try {
    json = ProjectJson(form, model);
  } catch (const IoError& error) {
    throw IoError(path.string(), error.field(), error.reason());
  }
  WriteFileAtomically(path, json);
}

// Inputs go through ApplyControlSetting as a setting of each kind; displays are copied as text.
// Only the Model fields in the two tables are copied; the rest keep their current values.
void ApplyProject(const Project& project, Form& form, Model& model) {
  for (const ControlId id : InputControls()) ApplyControlSetting(CurrentSetting(project.form, id), form);
  for (const ControlId id : DisplayControls()) form.setText(id, project.form.text(id));
  for (const ArrayField& field : kArrayFields) model.*field.member = project.model.*field.member;
  for (const ScalarField& field : kScalarFields) model.*field.member = project.model.*field.member;
}

}  // namespace bls
