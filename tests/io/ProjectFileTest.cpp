#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "events/FormEvents.h"
#include "form/Catalogue.h"
#include "io/ControlRoles.h"
#include "io/ControlValues.h"
#include "io/IoError.h"
#include "io/ProjectFile.h"

namespace bls {
namespace {

using enum ControlId;

bool SameBits(TFloat a, TFloat b) { return std::memcmp(&a, &b, 10) == 0; }

// The model values a project holds, by name: what "Take starting data" and
// the Handy Mode sliders write, and what only other events than Enter
// compute (the g correlator, the latest minimum of the dispersion curves).
struct TakenArray {
  const char* name;
  AngleArray Model::*member;
};
struct TakenScalar {
  const char* name;
  TFloat Model::*member;
};
const TakenArray kTakenArrays[] = {{"theta", &Model::theta},
                                   {"freqR", &Model::freqR},
                                   {"uncR", &Model::uncR},
                                   {"freqS1", &Model::freqS1},
                                   {"uncS1", &Model::uncS1},
                                   {"detAbsR", &Model::detAbsR},
                                   {"detAbsS1", &Model::detAbsS1}};
const TakenScalar kTakenScalars[] = {
    {"lambdaNm", &Model::lambdaNm},       {"thicknessNm", &Model::thicknessNm}, {"c11SubStart", &Model::c11SubStart},
    {"c12SubStart", &Model::c12SubStart}, {"c44SubStart", &Model::c44SubStart}, {"c11LayStart", &Model::c11LayStart},
    {"c12LayStart", &Model::c12LayStart}, {"c44LayStart", &Model::c44LayStart}, {"handyRange", &Model::handyRange},
    {"c11SubMod", &Model::c11SubMod},     {"c12SubMod", &Model::c12SubMod},     {"c44SubMod", &Model::c44SubMod},
    {"c11LayMod", &Model::c11LayMod},     {"c12LayMod", &Model::c12LayMod},     {"c44LayMod", &Model::c44LayMod},
    {"lastMinimumVelocity", &Model::lastMinimumVelocity},                       {"coarseScaleFactor", &Model::coarseScaleFactor},
    {"gCorrelator", &Model::gCorrelator},
};

// Every field of the model, bit for bit. The model is extended values and
// pairs of them only, so it is walked as an array of them.
void ExpectSameModel(const Model& actual, const Model& expected) {
  static_assert(sizeof(Model) % sizeof(TFloat) == 0);
  const auto* a = reinterpret_cast<const TFloat*>(&actual);
  const auto* b = reinterpret_cast<const TFloat*>(&expected);
  for (std::size_t i = 0; i < sizeof(Model) / sizeof(TFloat); ++i) {
    EXPECT_TRUE(SameBits(a[i], b[i])) << "model value " << i << ": " << a[i] << " vs " << b[i];
  }
}

void ExpectSameTakenValues(const Model& actual, const Model& expected) {
  for (const TakenArray& field : kTakenArrays) {
    for (int i = 0; i < kAngleCount; ++i) {
      EXPECT_TRUE(SameBits((actual.*field.member)[i], (expected.*field.member)[i])) << field.name << "[" << i << "]";
    }
  }
  for (const TakenScalar& field : kTakenScalars) {
    EXPECT_TRUE(SameBits(actual.*field.member, expected.*field.member)) << field.name;
  }
}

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
  int n = 0;
  for (const ControlId id : InputControls()) {
    const auto& entry = Catalogue()[static_cast<std::size_t>(Index(id))];
    ++n;
    switch (KindOf(id)) {
      case ControlKind::CheckBox:
        form.setChecked(id, !entry.checked);
        break;
      case ControlKind::RadioGroup:
        form.setItemIndex(id, (entry.itemIndex + 1) % static_cast<int>(entry.items.size()));
        break;
      case ControlKind::ScrollBar:
      case ControlKind::TrackBar:
        form.setPosition(id, entry.position == entry.maximum ? entry.minimum : entry.maximum - n % 3);
        break;
      default:
        form.setText(id, "\xE2\x80\x9C" + std::to_string(n) + ",5 \"\\\t" + entry.text);
        break;
    }
  }
  for (const ControlId id : DisplayControls()) form.setText(id, "d" + std::to_string(++n));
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
      value = awkward[k % std::size(awkward)] * (k % 2 ? 1 : -7);
      ++k;
    }
  }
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
  test::TempFolder folder;
  FormEvents saved;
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
  SaveProjectFile(folder / "p.json", form, saved.workspace().model);

  FormEvents opened;
  opened.setThreadCount(1);
  opened.Button5Click();
  ApplyProject(LoadProjectFile(folder / "p.json"), opened.workspace().form, opened.workspace().model);
  ASSERT_TRUE(opened.FormKeyPress(13));

  ExpectSameControls(opened.workspace().form, form);
  ExpectSameModel(opened.workspace().model, saved.workspace().model);
  EXPECT_TRUE(opened.workspace().canvas.pixels() == saved.workspace().canvas.pixels());
}

}  // namespace
}  // namespace bls
