/*
 * Tests the project file. ProjectJson writes a Form's controls and the Model values a project
 * keeps as JSON. ParseProject checks the text into a Project, or throws an IoError that names the
 * file, the line, a dotted field path and a reason. ApplyProject copies a Project onto a Form and
 * a Model. SaveProjectFile and LoadProjectFile add the file layer with a size cap. The tests
 * change every input, display and listed model value and round-trip them, drive two FormEvents
 * windows through a save and an open and compare their pixels, and feed edited copies of a good
 * file to check each refusal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "events/FormEvents.h"
#include "form/Catalogue.h"
#include "io/ControlRoles.h"
#include "io/ControlValues.h"
#include "io/IoError.h"
#include "io/ProjectFile.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

using enum ControlId;

// Compares only the ten value bytes of an 80-bit extended, leaving out the bytes that pad TFloat.
bool SameBits(TFloat a, TFloat b) { return std::memcmp(&a, &b, 10) == 0; }

// The model values a project holds, by name: what "Take starting data" and
// the Handy Mode sliders write, and what only other events than Enter
// compute (the g correlator, the latest minimum of the dispersion curves).
struct TakenArray {
  // The name as it appears in failure messages.
  const char* name;
  // A pointer to member, so one loop can read the same array from two models.
  AngleArray Model::*member;
};
struct TakenScalar {
  const char* name;
  TFloat Model::*member;
};
// The per-angle arrays of the model, each compared element by element across kAngleCount entries.
const TakenArray kTakenArrays[] = {{"theta", &Model::theta},      {"freqR", &Model::freqR},
                                   {"uncR", &Model::uncR},        {"freqS1", &Model::freqS1},
                                   {"uncS1", &Model::uncS1},      {"detAbsR", &Model::detAbsR},
                                   {"detAbsS1", &Model::detAbsS1}};
// The scalar model values compared after an open. A model value left off this list goes unchecked
// by ExpectSameTakenValues and unchanged by ChangeEverything.
const TakenScalar kTakenScalars[] = {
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

// Every field of the model, bit for bit. The model is extended values and
// pairs of them only, so it is walked as an array of them.
void ExpectSameModel(const Model& actual, const Model& expected) {
  // The walk below treats the model as a flat array of TFloat. This stops the build if the model's
  // size is not a whole number of them.
  static_assert(sizeof(Model) % sizeof(TFloat) == 0);
  const auto* a = reinterpret_cast<const TFloat*>(&actual);
  const auto* b = reinterpret_cast<const TFloat*>(&expected);
  // Slot i is the i-th TFloat in memory order, so a pair such as detG takes two slots.
  for (std::size_t i = 0; i < sizeof(Model) / sizeof(TFloat); ++i) {
    EXPECT_TRUE(SameBits(a[i], b[i])) << "model value " << i << ": " << a[i] << " vs " << b[i];
  }
}

void ExpectSameTakenValues(const Model& actual, const Model& expected) {
  for (const TakenArray& field : kTakenArrays) {
    // Elements are compared by bits, so a lost sign on zero or a changed last bit shows up.
    for (int i = 0; i < kAngleCount; ++i) {
      EXPECT_TRUE(SameBits((actual.*field.member)[i], (expected.*field.member)[i]))
          << field.name << "[" << i << "]";
    }
  }
  for (const TakenScalar& field : kTakenScalars) {
    EXPECT_TRUE(SameBits(actual.*field.member, expected.*field.member)) << field.name;
  }
}

// All four getters are compared for every control, whatever its kind. A value stored in a slot
// that a control's kind does not use would also fail.
void ExpectSameControls(const Form& actual, const Form& expected) {
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    EXPECT_EQ(actual.text(id), expected.text(id)) << ControlName(id);
    EXPECT_EQ(actual.checked(id), expected.checked(id)) << ControlName(id);
    EXPECT_EQ(actual.itemIndex(id), expected.itemIndex(id)) << ControlName(id);
    EXPECT_EQ(actual.position(id), expected.position(id)) << ControlName(id);
  }
}

// Every input away from its default, every display with a text of its own,
// every taken value an awkward one.
void ChangeEverything(Form& form, Model& model) {
  // n counts the controls in InputControls order and goes into each new value, so no two controls
  // of a kind get the same change.
  int n = 0;
  for (const ControlId id : InputControls()) {
    const auto& entry = Catalogue()[static_cast<std::size_t>(Index(id))];
    ++n;
    switch (KindOf(id)) {
      case ControlKind::CheckBox:
        form.setChecked(id, !entry.checked);
        break;
      case ControlKind::RadioGroup:
        // Moves to the next item, wrapping at the end. For example, RadioGroup3 has 14 items and
        // starts at 4, so it becomes 5; a group starting at its last item would go to 0.
        form.setItemIndex(id, (entry.itemIndex + 1) % static_cast<int>(entry.items.size()));
        break;
      case ControlKind::ScrollBar:
      case ControlKind::TrackBar:
        // A control at its maximum moves to its minimum. Any other moves to its maximum minus n %
        // 3. ScrollBar1, for example, at 3000 in 1 to 3999 with n % 3 equal to 1, goes to 3998.
        form.setPosition(id, entry.position == entry.maximum ? entry.minimum : entry.maximum - n % 3);
        break;
      default:
        // Edit texts get bytes above ASCII, a decimal comma, a space, a double quote, a backslash
        // and a tab before their default text. The file must escape these and give them back byte
        // for byte.
        form.setText(id, "\xE2\x80\x9C" + std::to_string(n) + ",5 \"\\\t" + entry.text);
        break;
    }
  }
  // n continues from the inputs, so every display gets a text unlike any other.
  for (const ControlId id : DisplayControls()) form.setText(id, "d" + std::to_string(++n));
  // Values whose text could lose bits: signed zero, the smallest subnormal, the largest finite
  // value, both infinities, a widened double, a third, and a product that rounds.
  const TFloat awkward[] = {-0.0L,
                            std::numeric_limits<TFloat>::denorm_min(),
                            std::numeric_limits<TFloat>::max(),
                            std::numeric_limits<TFloat>::infinity(),
                            -std::numeric_limits<TFloat>::infinity(),
                            static_cast<TFloat>(0.4),
                            1.0L / 3,
                            440.0L * (1 - 0.4L / 750 * -333)};
  int k = 0;
  for (const TakenArray& field : kTakenArrays) {
    for (TFloat& value : model.*field.member) {
      // Odd k keeps the value and even k multiplies it by -7. At k = 0, -0.0 times -7 gives +0.0,
      // and at k = 4 infinity flips to minus infinity.
      value = awkward[k % std::size(awkward)] * (k % 2 ? 1 : -7);
      ++k;
    }
  }
  // Scalars continue the index k left by the arrays and are divided by 3, so they do not repeat
  // the arrays' values.
  for (const TakenScalar& field : kTakenScalars) model.*field.member = awkward[k++ % std::size(awkward)] / 3;
}

TEST(ProjectFile, OpeningRestoresEveryInputDisplayAndTakenValue) {
  Form form;
  Model model;
  ChangeEverything(form, model);
  model.detG = {5, 6};  // computed again by every redraw: not in the file
  const Project project = ParseProject(ProjectJson(form, model), "p.json");

  Form opened;
  Model openedModel;
  openedModel.detG = {7, 8};
  ApplyProject(project, opened, openedModel);
  ExpectSameControls(opened, form);  // buttons, labels and the like were never changed
  ExpectSameTakenValues(openedModel, model);
  // ApplyProject leaves detG alone, since the file does not hold it, so the opened model keeps its
  // own 7.
  EXPECT_EQ(openedModel.detG.re, 7);

  // NaN: its sign comes back (its payload need not).
  model.c11LayMod = -std::nanl("");
  Model nanModel;
  ApplyProject(ParseProject(ProjectJson(form, model), "p.json"), opened, nanModel);
  EXPECT_TRUE(std::isnan(nanModel.c11LayMod));
  EXPECT_TRUE(std::signbit(nanModel.c11LayMod));
}

// What a user sees: type, take, slide, make the slid constants the new
// starting values, save; then a new window opens the file and Enter draws.
TEST(ProjectFile, TheOpenedWindowDrawsWhatTheSavedOneDrew) {
  const ScratchDirectory folder;
  FormEvents saved;
  // Both windows run with one thread, so the pixel comparison below is made between runs with the
  // same setting.
  saved.setThreadCount(1);
  Form& form = saved.workspace().form;
  form.setText(Edit174, "512.5");
  form.setText(Edit165, "433.3");
  form.setText(Edit2, "9.41");
  form.setText(Edit60, "80");  // A10: angle and R row
  form.setText(Edit61, "13.1");
  form.setText(Edit62, "0.25");
  saved.toggle(CheckBox16, true);
  saved.Button5Click();
  saved.setPosition(ScrollBar5, -333);
  saved.setPosition(ScrollBar9, 77);
  saved.toggle(CheckBox10, true);  // lock layer c12 off centre
  saved.setPosition(ScrollBar10, 41);
  saved.Button8Click();  // modyfied->starting: non-round starting values
  saved.setPosition(ScrollBar6, 123);
  saved.selectItem(RadioGroup3, 9);
  saved.toggle(CheckBox22, false);
  form.setText(Edit4, "514.5");  // typed, not taken
  ASSERT_TRUE(saved.FormKeyPress(13));
  // Saved after Enter, so the file holds the form and model as Enter left them.
  SaveProjectFile(folder.path() / "p.json", form, saved.workspace().model);

  FormEvents opened;
  opened.setThreadCount(1);
  opened.Button5Click();
  ApplyProject(LoadProjectFile(folder.path() / "p.json"), opened.workspace().form, opened.workspace().model);
  ASSERT_TRUE(opened.FormKeyPress(13));

  ExpectSameControls(opened.workspace().form, form);
  // The whole model, not only the values the file holds, must match bit for bit after Enter. This
  // means every value Enter computes comes out the same from the opened file.
  ExpectSameModel(opened.workspace().model, saved.workspace().model);
  // The two canvases must be equal pixel for pixel.
  EXPECT_TRUE(opened.workspace().canvas.pixels() == saved.workspace().canvas.pixels());
}

// The line of the n-th occurrence of `marker`, counted in the text itself.
int LineOf(const std::string& text, const std::string& marker, int nth = 1) {
  // Each search starts one character past the previous match, so the n-th match is counted even
  // where matches overlap.
  std::size_t at = std::string::npos;
  for (int i = 0; i < nth; ++i) at = text.find(marker, at == std::string::npos ? 0 : at + 1);
  EXPECT_NE(at, std::string::npos) << marker;
  // The line number is one plus the newlines before the match.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence of `from` is replaced.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ProjectFile, BadFilesNameTheLineAndFieldOfTheFault) {
  // The text written from a default Form and Model must parse. Each case below edits one thing in
  // it.
  const std::string good = ProjectJson(Form(), Model());
  ASSERT_NO_THROW(ParseProject(good, "p.json"));
  struct Case {
    const char* what;
    std::string text;
    int line;
    std::string field;
    const char* reason;  // a part of it
  };
  // The first half of the file breaks off mid-object. The expected line is where the input runs
  // out: one plus the newlines in the half.
  const std::string half = good.substr(0, good.size() / 2);
  const Case cases[] = {
      {"not JSON", "hello\n", 1, "", "not valid JSON"},
      {"empty", "", 1, "", "not valid JSON"},
      {"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10), 1, "", "not valid JSON"},
      {"truncated", half, 1 + static_cast<int>(std::count(half.begin(), half.end(), '\n')), "",
       "not valid JSON"},
      {"more after the object", good + "{}", LineOf(good + "{}", "{}"), "", "not valid JSON"},
      {"NUL in a text", Replaced(good, "\"532\"", std::string("\"5\0\"", 4)), LineOf(good, "\"532\""), "",
       "not valid JSON"},
      {"not UTF-8", Replaced(good, "\"532\"", "\"5\xFF\""), LineOf(good, "\"532\""), "", "not valid JSON"},
      {"a key twice", Replaced(good, "\"controls\": {", "\"controls\": {\"Edit4\": \"1\","),
       LineOf(good, "\"Edit4\""), "", "twice"},
      {"nested deeply", Replaced(good, "\"532\"", "[[[[[[[[[[1]]]]]]]]]]"), LineOf(good, "\"Edit4\""), "",
       "nested"},
      {"an array", "[]", 0, "", "JSON object"},
      {"another format", Replaced(good, "muraxo-project", "other"), 2, "format", "not a project file"},
      {"no format", Replaced(good, "\"format\": \"muraxo-project\",", ""), 0, "", "not a project file"},
      {"a newer version", Replaced(good, "\"version\": 1", "\"version\": 2"), 3, "version", "newer"},
      {"version 0", Replaced(good, "\"version\": 1", "\"version\": 0"), 3, "version", "unknown version"},
      {"version as text", Replaced(good, "\"version\": 1", "\"version\": \"1\""), 3, "version",
       "whole number"},
      {"an unknown key", Replaced(good, "\"version\": 1,", "\"version\": 1, \"extra\": 0,"), 3, "extra",
       "unknown key"},
      {"an unknown control", Replaced(good, "\"Edit4\"", "\"Edit999\""), LineOf(good, "\"Edit4\""),
       "controls.Edit999", "no control"},
      {"a display among the inputs",
       Replaced(good, "\"controls\": {", "\"controls\": {\n\"MaskEdit41\": \"1\","),
       LineOf(good, "\"controls\"") + 1, "controls.MaskEdit41", "display"},
      {"a button among the inputs", Replaced(good, "\"controls\": {", "\"controls\": {\"Button5\": 1,"),
       LineOf(good, "\"controls\""), "controls.Button5", "button"},
      {"an input among the displays", Replaced(good, "\"displays\": {", "\"displays\": {\"Edit4\": \"1\","),
       LineOf(good, "\"displays\""), "displays.Edit4", "an input"},
      {"an edit's text as a number", Replaced(good, "\"532\"", "532"), LineOf(good, "\"Edit4\""),
       "controls.Edit4", "expected a string"},
      {"a check box as text", Replaced(good, "\"CheckBox22\": true", "\"CheckBox22\": \"yes\""),
       LineOf(good, "\"CheckBox22\""), "controls.CheckBox22", "check box"},
      {"a check box as 2", Replaced(good, "\"CheckBox22\": true", "\"CheckBox22\": 2"),
       LineOf(good, "\"CheckBox22\""), "controls.CheckBox22", "check box"},
      {"a radio item too far", Replaced(good, "\"RadioGroup3\": 4", "\"RadioGroup3\": 14"),
       LineOf(good, "\"RadioGroup3\""), "controls.RadioGroup3", "0 ... 13"},
      {"a radio item as a fraction", Replaced(good, "\"RadioGroup3\": 4", "\"RadioGroup3\": 4.5"),
       LineOf(good, "\"RadioGroup3\""), "controls.RadioGroup3", "item index"},
      {"a position out of range", Replaced(good, "\"ScrollBar1\": 3000", "\"ScrollBar1\": 4000"),
       LineOf(good, "\"ScrollBar1\""), "controls.ScrollBar1", "1 ... 3999"},
      {"a huge position", Replaced(good, "\"ScrollBar1\": 3000", "\"ScrollBar1\": 18446744073709551615"),
       LineOf(good, "\"ScrollBar1\""), "controls.ScrollBar1", "out of range"},
      {"a missing control", Replaced(good, "\"Edit4\": \"532\",", ""), LineOf(good, "\"controls\""),
       "controls", "no value for Edit4"},
      {"a missing display", Replaced(good, "\"Edit189\": \"\",", ""), LineOf(good, "\"displays\""),
       "displays", "no text for Edit189"},
      {"a model value as a number", Replaced(good, "\"lambdaNm\": \"0\"", "\"lambdaNm\": 0"),
       LineOf(good, "\"lambdaNm\""), "model.lambdaNm", "as a string"},
      {"a model value no number", Replaced(good, "\"lambdaNm\": \"0\"", "\"lambdaNm\": \"0,5\""),
       LineOf(good, "\"lambdaNm\""), "model.lambdaNm", "not a number"},
      {"a model value beyond the range", Replaced(good, "\"lambdaNm\": \"0\"", "\"lambdaNm\": \"1e99999\""),
       LineOf(good, "\"lambdaNm\""), "model.lambdaNm", "not a number"},
      {"an element as a number", Replaced(good, "\"theta\": [\n      \"0\"", "\"theta\": [\n      0"),
       LineOf(good, "\"theta\"") + 1, "model.theta[0]", "as a string"},
      {"13 angles", Replaced(good, "\"theta\": [\n      \"0\",", "\"theta\": ["), LineOf(good, "\"theta\""),
       "model.theta", "array of 14"},
      {"an unknown model value", Replaced(good, "\"model\": {", "\"model\": {\"lambdaM\": \"0\","),
       LineOf(good, "\"model\""), "model.lambdaM", "unknown key"},
      {"a missing model value", Replaced(good, "\"handyRange\": \"0\",", ""), LineOf(good, "\"model\""),
       "model", "handyRange"},
      {"a section of the wrong kind", Replaced(good, "\"displays\": {", "\"displays\": [], \"x\": {"), 0, "",
       ""},  // the unknown key "x" or the array: either is a fault
  };
  for (const Case& c : cases) {
    try {
      ParseProject(c.text, "dir/p.json");
      ADD_FAILURE() << c.what << " was taken";
    } catch (const IoError& error) {
      EXPECT_EQ(error.file(), "dir/p.json") << c.what;
      EXPECT_EQ(Printable(error.what()), error.what());  // no raw bytes of the file
      // A case with an empty reason checks only the file and the printable message, since either
      // of its two faults may be the one reported.
      if (std::string(c.reason).empty()) continue;
      EXPECT_EQ(error.line(), c.line) << c.what << ": " << error.what();
      EXPECT_EQ(error.field(), c.field) << c.what << ": " << error.what();
      EXPECT_NE(error.reason().find(c.reason), std::string::npos) << c.what << ": " << error.what();
      // The message must begin with the path and a colon, ahead of the line, field and reason.
      EXPECT_EQ(std::string(error.what()).rfind("dir/p.json:", 0), 0u) << error.what();
    }
  }
}

// Files written before the window had "Mode branches" and "Δχ² map" lack
// them: they open, with both boxes unchecked (as at start-up) and every other
// value as written; a file lacking any other input is still refused.
TEST(ProjectFile, FilesFromBeforeTheLaterCheckBoxesStillOpen) {
  Form form;
  form.setText(ControlId::Edit4, "514.5");
  form.setChecked(ControlId::CheckBox27, true);
  form.setChecked(ControlId::CheckBox30, true);
  const std::string saved = ProjectJson(form, Model());
  std::string old = Replaced(saved, "\"CheckBox27\": true,", "");
  old = Replaced(old, "\"CheckBox30\": true,", "");
  // ParseProject fills the Project's own form, so its getters can be read without calling
  // ApplyProject.
  const Project project = ParseProject(old, "old.json");
  EXPECT_FALSE(project.form.checked(ControlId::CheckBox27));
  EXPECT_FALSE(project.form.checked(ControlId::CheckBox30));
  EXPECT_EQ(project.form.text(ControlId::Edit4), "514.5");
  // The same removal on CheckBox26 is refused.
  EXPECT_THROW(ParseProject(Replaced(old, "\"CheckBox26\": false,", ""), "old.json"), IoError);
}

// Besides true and false, a check box takes 0 and 1. The cases above show that 2 and text are
// refused.
TEST(ProjectFile, CheckBoxesReadZeroAndOneToo) {
  std::string text = ProjectJson(Form(), Model());
  text = Replaced(text, "\"CheckBox22\": true", "\"CheckBox22\": 0");
  text = Replaced(text, "\"CheckBox25\": false", "\"CheckBox25\": 1");
  const Project project = ParseProject(text, "p.json");
  EXPECT_FALSE(project.form.checked(ControlId::CheckBox22));
  EXPECT_TRUE(project.form.checked(ControlId::CheckBox25));
}

TEST(ProjectFile, TextsThatAreNoUtf8CannotBeSaved) {
  Form form;
  form.setText(ControlId::Edit4, "5\xFF");
  const ScratchDirectory folder;
  try {
    // Edit4's text holds a byte that is not UTF-8, so the save must fail with the error pointing
    // at controls.Edit4.
    SaveProjectFile(folder.path() / "p.json", form, Model());
    ADD_FAILURE() << "saved";
  } catch (const IoError& error) {
    EXPECT_EQ(error.file(), (folder.path() / "p.json").string());
    EXPECT_EQ(error.field(), "controls.Edit4");
  }
  // A failed save leaves the folder empty, with no partial or temporary file.
  EXPECT_TRUE(EntryNames(folder.path()).empty());
}

TEST(ProjectFile, FilesBeyondTheCapAreNotRead) {
  const ScratchDirectory folder;
  const std::string good = ProjectJson(Form(), Model());
  // Spaces are JSON whitespace, so padding the good text to exactly kMaxProjectBytes keeps it
  // valid and it loads.
  WriteBytes(folder.path() / "full.json", good + std::string(kMaxProjectBytes - good.size(), ' '));
  EXPECT_NO_THROW(LoadProjectFile(folder.path() / "full.json"));
  // One byte more is refused, and the reason names the cap of 1048576 bytes.
  WriteBytes(folder.path() / "over.json", good + std::string(kMaxProjectBytes - good.size() + 1, ' '));
  try {
    LoadProjectFile(folder.path() / "over.json");
    ADD_FAILURE() << "read";
  } catch (const IoError& error) {
    EXPECT_NE(error.reason().find("larger than 1048576 bytes"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace bls::test
