// Every arithmetic fault the tool knows about stops the event at the fault,
// is reported once with the floating-point unit's text, and leaves the window
// working: the same event with valid input runs to its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/FormEvents.h"
#include "numeric/Faults.h"
#include "plotting/PlotFrames.h"

namespace bls::test {
namespace {

using C = ControlId;

// Something the last operations of the event produce: a label text they write
// or a pixel of the frame they draw. Absent after the fault, present after the
// valid run.
struct LaterOperation {
  enum Kind { Text, FramePixel } kind;
  ControlId edit{};  // Text: an edit those operations write
  int x = 0, y = 0;  // FramePixel: a pixel they paint black
};

constexpr const char* kUnwritten = "(not written)";

void Prepare(FormEvents& e, const LaterOperation& later) {
  if (later.kind == LaterOperation::Text) {
    e.workspace().form.setText(later.edit, kUnwritten);
  } else {
    refreshWindow(e.workspace().canvas);
  }
}

bool LaterOperationRan(const FormEvents& e, const LaterOperation& later) {
  if (later.kind == LaterOperation::Text) return e.workspace().form.text(later.edit) != kUnwritten;
  return e.workspace().canvas.pixel(later.x, later.y) == clBlack;
}

struct FaultCase {
  const char* name;
  // Bad texts; the valid run puts the defaults back.
  std::vector<std::pair<ControlId, const char*>> texts;
  // The texts are ones "Take starting data" copies: it runs after setting
  // them and again after restoring them.
  bool take;
  std::function<void(FormEvents&)> event;
  const char* fault;
  LaterOperation later;
};

void Enter(FormEvents& e) { e.FormKeyPress(13); }
void DetG(FormEvents& e) { e.Button7Click(); }
void Dispersions(FormEvents& e) { e.Button4Click(); }
void Map(FormEvents& e) { e.Button6Click(); }
void FineFactorTo20(FormEvents& e) {
  e.workspace().form.setPosition(C::TrackBar1, 20);
  e.TrackBar1Change();
}
void AbsModeThenEnter(FormEvents& e) {
  e.workspace().form.setItemIndex(C::RadioGroup4, 1);
  e.FormKeyPress(13);
}

const LaterOperation kLabels{LaterOperation::Text, C::Edit186};
const LaterOperation kCorrelatorText{LaterOperation::Text, C::MaskEdit41};
// The closing frame of "Cij correlations", right-hand column.
const LaterOperation kMapFrame{LaterOperation::FramePixel, {}, 759, 150};

std::vector<FaultCase> Cases() {
  return {
      {"ZeroLaserLineInTheScan", {{C::Edit4, "0"}}, false, Enter, kDivisionByZeroText, kLabels},
      {"ZeroLaserLineInTheCorrelator",
       {{C::Edit4, "0"}},
       false,
       FineFactorTo20,
       kDivisionByZeroText,
       kCorrelatorText},
      {"ZeroLaserLineInTheDispersionCurves",
       {{C::Edit4, ""}},
       false,
       Dispersions,
       kDivisionByZeroText,
       kLabels},
      {"FineFactorZero", {{C::Edit231, "0"}}, false, DetG, kDivisionByZeroText, kLabels},
      {"CoarseFactorZero",
       {{C::MaskEdit5, "abc"}},
       false,
       FineFactorTo20,
       kDivisionByZeroText,
       kCorrelatorText},
      {"EqualVelocityBounds", {{C::Edit180, "6000"}}, false, Enter, kDivisionByZeroText, kLabels},
      {"EqualQdBounds", {{C::Edit167, "1.45"}}, false, Enter, kDivisionByZeroText, kLabels},
      {"EqualDetGBounds", {{C::Edit164, "4.0E62"}}, false, AbsModeThenEnter, kDivisionByZeroText, kLabels},
      {"ZeroSensitivityZero", {{C::Edit182, "0"}}, false, Dispersions, kInvalidOperationText, kLabels},
      {"ZeroDensityInTheBulkVelocities", {{C::Edit1, "0"}}, false, Enter, kDivisionByZeroText, kLabels},
      // c11 below c12: the substrate's c44 display turns negative.
      {"NegativeModulusInTheBulkVelocities",
       {{C::Edit174, "100"}},
       true,
       Enter,
       kInvalidOperationText,
       kLabels},
      {"DegenerateMapRange", {{C::MaskEdit13, "297.6"}}, false, Map, kDivisionByZeroText, kMapFrame},
      {"MinLgZero", {{C::Edit184, "0"}}, false, Enter, kInvalidOperationText, kLabels},
      {"MinLgNegative", {{C::Edit184, "-1"}}, false, Enter, kInvalidOperationText, kLabels},
  };
}

TEST(FaultTable, EachFaultStopsItsEventIsReportedOnceAndTheNextValidEventWorks) {
  for (const FaultCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    FormEvents e;
    std::vector<std::string> faults;
    e.setFaultReporter([&faults](const std::string& text) { faults.push_back(text); });
    Form& form = e.workspace().form;
    const Form defaults = form;

    for (const auto& [edit, text] : c.texts) form.setText(edit, text);
    if (c.take) e.Button5Click();
    ASSERT_TRUE(faults.empty()) << faults.front();
    Prepare(e, c.later);
    c.event(e);
    EXPECT_EQ(faults, std::vector<std::string>{c.fault});
    EXPECT_EQ(e.depth(), 0);
    EXPECT_FALSE(LaterOperationRan(e, c.later)) << "the event went on after the fault";

    faults.clear();
    for (const auto& [edit, text] : c.texts) form.setText(edit, defaults.text(edit));
    if (c.take) e.Button5Click();
    Prepare(e, c.later);
    c.event(e);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_TRUE(LaterOperationRan(e, c.later)) << "the valid event did not run to its end";
  }
}

}  // namespace
}  // namespace bls::test
