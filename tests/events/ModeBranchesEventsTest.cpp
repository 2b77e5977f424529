// "Mode branches" through the event table: the lines of the modes over the
// dispersion plot where a second formulation of the modes puts them, dashed
// leaky parts, labels, the det_g marks, live updates and a refused material.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EventsFixture.h"
#include "dispersion/ModeBranchLines.h"
#include "fit/ReferenceModes.h"
#include "model/Conventions.h"
#include "physics/Material.h"

namespace bls::test {
namespace {

constexpr TFloat kPi = 3.14159265358979323846264338327950288L;

class ModeBranchesTest : public EventsTest {
 protected:
  // The modes of the current modified constants by the transfer-matrix
  // formulation, at a q d.
  std::vector<TFloat> referenceModes(TFloat qd) {
    const Model& m = model();
    const reference::LayerOnSubstrate s{{form().number(ControlId::Edit1), m.c11SubMod, m.c12SubMod},
                                        {form().number(ControlId::Edit5), m.c11LayMod, m.c12LayMod}};
    return reference::ModeVelocities(s, qd);
  }

  // The dispersion plot's pixel of (q d, v), mapped by hand from its range
  // edits (coupled: the det_g velocity range) and its area.
  std::pair<int, int> dispersionPixel(TFloat qd, TFloat v) {
    const PixelRect& a = DispersionArea();
    const TFloat qdMin = form().number(ControlId::Edit167), qdMax = form().number(ControlId::Edit170);
    const TFloat vMin = form().number(ControlId::Edit180), vMax = form().number(ControlId::Edit181);
    return {static_cast<int>(a.left + (qd - qdMin) / (qdMax - qdMin) * a.width),
            static_cast<int>(a.top + (vMax - v) / (vMax - vMin) * a.height)};
  }

  // Pixels of `color` within `reach` of (x, y).
  int near(std::pair<int, int> p, int reach, Rgb color) {
    int count = 0;
    for (int y = p.second - reach; y <= p.second + reach; ++y)
      for (int x = p.first - reach; x <= p.first + reach; ++x) count += canvas().pixel(x, y) == color ? 1 : 0;
    return count;
  }

  int columnCount(int x, Rgb color) {
    const PixelRect& a = DispersionArea();
    int count = 0;
    for (int y = a.top + 1; y < a.top + a.height - 1; ++y) count += canvas().pixel(x, y) == color ? 1 : 0;
    return count;
  }

  void redrawWithBranches() {
    form().setChecked(ControlId::CheckBox27, true);
    events.Button1Click();
  }

  const TextMark* text(const std::string& what) {
    for (const TextMark& t : canvas().texts())
      if (t.text.find(what) != std::string::npos) return &t;
    return nullptr;
  }
};

TEST_F(ModeBranchesTest, LinesLieOnTheModesOfASecondFormulationAndCarryLabels) {
  redrawWithBranches();
  ASSERT_TRUE(faults.empty());
  for (const TFloat qd : {0.75L, 0.9L, 1.1L, 1.4L}) {
    SCOPED_TRACE(static_cast<double>(qd));
    const std::vector<TFloat> modes = referenceModes(qd);
    // R everywhere; S1 only above its cut-off near q d 0.85, and at 6000 m/s
    // or more outside the plot.
    ASSERT_EQ(modes.size(), qd < 0.85L ? 1u : 2u);
    for (std::size_t mode = 0; mode < modes.size(); ++mode) {
      const auto p = dispersionPixel(qd, modes[mode]);
      if (modes[mode] >= 6000) continue;
      EXPECT_GT(near(p, 1, ModeBranchColor(static_cast<ModeIndex>(mode))), 0) << "mode " << mode;
      // Nothing of the line 20 pixels above or below.
      EXPECT_EQ(near({p.first, p.second - 20}, 1, ModeBranchColor(static_cast<ModeIndex>(mode))), 0);
      EXPECT_EQ(near({p.first, p.second + 20}, 1, ModeBranchColor(static_cast<ModeIndex>(mode))), 0);
    }
  }
  // Each mode labelled at its right end, inside the plot, in its colour.
  const PixelRect& a = DispersionArea();
  for (const auto& [name, mode] : {std::pair{"R", 0}, std::pair{"S1", 1}}) {
    const TextMark* label = text(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text, name);
    EXPECT_EQ(label->color, ModeBranchColor(mode));
    EXPECT_TRUE(label->endsAtX);
    EXPECT_GE(label->x, a.left + a.width - 6);
    const auto end = dispersionPixel(1.45L, referenceModes(1.45L)[static_cast<std::size_t>(mode)]);
    EXPECT_LE(std::abs(label->middle - end.second), 9) << name;
  }
  // The colours are none of the plot's others.
  for (ModeIndex mode = 0; mode < 5; ++mode) {
    for (Rgb other : {clRed, clLime, clBlue, clBlack, clSilver, clWhite, clGray})
      EXPECT_NE(ModeBranchColor(mode), other);
  }
}

TEST_F(ModeBranchesTest, LeakyPartIsDashedAndTheTruePartSolid) {
  // Up to 7000 m/s S1's leaky part shows below its cut-off (q d 0.85),
  // above the substrate's transverse velocity 6427 m/s.
  form().setText(ControlId::Edit181, "7000");
  redrawWithBranches();
  ASSERT_TRUE(faults.empty());
  const Rgb s1 = ModeBranchColor(1);
  const PixelRect& a = DispersionArea();
  // S1's cut-off where the reference's mode count goes from 1 to 2.
  TFloat below = 0.75L, above = 0.95L;
  ASSERT_EQ(referenceModes(below).size(), 1u);
  ASSERT_EQ(referenceModes(above).size(), 2u);
  for (int i = 0; i < 16; ++i) {
    const TFloat middle = (below + above) / 2;
    (referenceModes(middle).size() == 1 ? below : above) = middle;
  }
  const int cutOffColumn = dispersionPixel(above, 0).first;
  // Far enough left of it, the leaky part lies above the substrate's
  // transverse velocity, where no true mode can be.
  const Material substrate =
      IsotropicMaterial(form().number(ControlId::Edit1), model().c11SubMod, model().c12SubMod);
  const int transverseRow = dispersionPixel(0, TransverseVelocity(substrate)).second;
  for (int x = a.left + 2; x < cutOffColumn - 10; ++x)
    for (int y = transverseRow; y < a.top + a.height - 1; ++y)
      EXPECT_NE(canvas().pixel(x, y), s1) << x << ", " << y;
  // Columns left of the cut-off: S1 in some, gaps of the dashes in others.
  int on = 0, off = 0;
  for (int x = a.left + 2; x < cutOffColumn - 10; ++x) (columnCount(x, s1) > 0 ? on : off) += 1;
  EXPECT_GT(on, 10);
  EXPECT_GT(off, 5);
  // No run of more than 4 painted columns: a near-horizontal dashed line.
  int run = 0, longest = 0;
  for (int x = a.left + 2; x < cutOffColumn - 10; ++x) {
    run = columnCount(x, s1) > 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LE(longest, 5);
  // Right of the cut-off the true part is solid.
  for (int x = cutOffColumn + 3; x < a.left + a.width - 2; ++x) EXPECT_GT(columnCount(x, s1), 0) << x;
}

TEST_F(ModeBranchesTest, DetGMarksSitAtTheTrueModesOfTheScannedAngle) {
  struct Case {
    int angleItem;
    std::size_t modes;  // within 3000 ... 7000 m/s
  };
  // Angle_1 (40 degrees, q d 0.896): R and S1; Angle_9 (77 degrees, q d
  // 1.358): the same two, lower.
  for (const Case c : {Case{0, 2}, Case{8, 2}}) {
    SCOPED_TRACE(c.angleItem);
    form().setText(ControlId::Edit181, "7000");
    form().setItemIndex(ControlId::RadioGroup3, c.angleItem);
    redrawWithBranches();
    ASSERT_TRUE(faults.empty());
    const TFloat qd = std::sin(model().selectedAngle) * 4 * kPi / form().number(ControlId::Edit4) *
                      form().number(ControlId::Edit6);
    const std::vector<TFloat> modes = referenceModes(qd);
    ASSERT_EQ(modes.size(), c.modes);
    const PixelRect& a = DetGArea();
    for (std::size_t mode = 0; mode < modes.size(); ++mode) {
      const Rgb color = ModeBranchColor(static_cast<ModeIndex>(mode));
      const int column = static_cast<int>(a.left + (modes[mode] - 3000) / 4000 * a.width);
      // Dotted over the plot's height: every other row.
      int marked = 0;
      for (int x = column - 1; x <= column + 1; ++x)
        for (int y = a.top + 1; y < a.top + a.height - 1; ++y)
          marked += canvas().pixel(x, y) == color ? 1 : 0;
      EXPECT_GT(marked, a.height / 2 - 5) << "mode " << mode;
      EXPECT_LT(marked, a.height / 2 + 5) << "mode " << mode;
      for (int x : {column - 4, column + 4})
        for (int y = a.top + 1; y < a.top + a.height - 1; ++y) EXPECT_NE(canvas().pixel(x, y), color);
    }
  }
}

TEST_F(ModeBranchesTest, DetGMarksFollowTheAngleChosenNowNotTheLastScanned) {
  form().setChecked(ControlId::CheckBox27, true);
  form().setItemIndex(ControlId::RadioGroup3, 0);  // 40 degrees
  events.Button7Click();
  const auto rColumn = [&](int item) {
    const TFloat theta = form().number(item == 0 ? ControlId::Edit15 : ControlId::Edit93) * kPi / 180;
    const TFloat qd =
        std::sin(theta) * 4 * kPi / form().number(ControlId::Edit4) * form().number(ControlId::Edit6);
    return static_cast<int>(DetGArea().left + (referenceModes(qd)[0] - 3000) / 3000 * DetGArea().width);
  };
  const auto marked = [&](int column) {
    const PixelRect& a = DetGArea();
    int count = 0;
    for (int x = column - 1; x <= column + 1; ++x)
      for (int y = a.top + 1; y < a.top + a.height - 1; ++y)
        count += canvas().pixel(x, y) == ModeBranchColor(0);
    return count;
  };
  const int at40 = rColumn(0);
  ASSERT_GT(std::abs(at40 - rColumn(4)), 20);
  ASSERT_GT(marked(at40), 0);
  // Another angle chosen without its event, then Enter: the measured points
  // (and the branches with them) come before this event's scan.
  form().setItemIndex(ControlId::RadioGroup3, 4);
  events.FormKeyPress(13);
  ASSERT_TRUE(faults.empty());
  EXPECT_EQ(marked(at40), 0);
  EXPECT_GT(marked(rColumn(4)), 0);
}

TEST_F(ModeBranchesTest, HandySliderMovesRedrawTheBranches) {
  redrawWithBranches();
  const TFloat qd = 1.1L;
  const auto before = dispersionPixel(qd, referenceModes(qd)[0]);
  ASSERT_GT(near(before, 1, ModeBranchColor(0)), 0);
  // The layer's c11 down by 40 %: R slows by far more than a few pixels.
  events.setPosition(ControlId::ScrollBar9, 750);
  ASSERT_TRUE(faults.empty());
  const auto after = dispersionPixel(qd, referenceModes(qd)[0]);
  ASSERT_GT(after.second - before.second, 10);
  EXPECT_GT(near(after, 1, ModeBranchColor(0)), 0);
  EXPECT_EQ(near(before, 2, ModeBranchColor(0)), 0);
}

TEST_F(ModeBranchesTest, TogglingTheBoxRedrawsWithAndWithoutThem) {
  events.Button1Click();
  const std::vector<Rgb> plain = canvas().pixels();
  takeRuns();
  events.toggle(ControlId::CheckBox27, true);
  EXPECT_EQ(takeRuns(), (std::vector<HandlerRun>{{"CheckBox27Click", 1}}));
  EXPECT_NE(canvas().pixels(), plain);
  EXPECT_EQ(canvas().texts().size(), 2u);  // R and S1
  events.toggle(ControlId::CheckBox27, false);
  EXPECT_EQ(canvas().pixels(), plain);
  EXPECT_TRUE(canvas().texts().empty());
  EXPECT_TRUE(faults.empty());
}

TEST_F(ModeBranchesTest, ARefusedMaterialShowsWhyAndChangesNothingElse) {
  struct Case {
    const char* name;
    ControlId slider;  // moved to its end
    int position;
    const char* says;  // in the text shown
  };
  // The layer's c12 up and c11 down by 40 %: c44 = (264 - 309.4) / 2 < 0.
  const Case cases[] = {{"negative c44 of the layer", ControlId::ScrollBar9, 750, "layer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormEvents plain;
    std::vector<std::string> plainFaults;
    plain.setFaultReporter([&](const std::string& t) { plainFaults.push_back(t); });
    for (FormEvents* e : {&plain, &events}) {
      e->setPosition(ControlId::ScrollBar10, -750);
      e->setPosition(c.slider, c.position);
    }
    form().setChecked(ControlId::CheckBox27, true);
    events.Button1Click();
    plain.Button1Click();
    EXPECT_EQ(faults, plainFaults);
    EXPECT_EQ(canvas().pixels(), plain.workspace().canvas.pixels());
    const TextMark* shown = text("Mode branches:");
    ASSERT_NE(shown, nullptr);
    std::string all;
    for (const TextMark& t : canvas().texts()) all += t.text + " ";
    EXPECT_NE(all.find(c.says), std::string::npos) << all;
    EXPECT_NE(all.find("c44"), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace bls::test
