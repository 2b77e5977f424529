#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "form/Catalogue.h"
#include "form/TextExtent.h"

// In the rectangle's own namespace, where the assertions find them by
// argument-dependent lookup.
namespace bls {

inline bool operator==(const ClientRect& a, const ClientRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

inline std::ostream& operator<<(std::ostream& os, const ClientRect& r) {
  return os << '(' << r.left << ", " << r.top << ") " << r.width << 'x' << r.height;
}

}  // namespace bls

namespace bls::test {
namespace {

using enum ControlId;

// The layout's right and bottom limits in client pixels.
constexpr int kLayoutRight = 1018;
constexpr int kLayoutBottom = 737;

bool Overlap(const ClientRect& a, const ClientRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

bool Inside(const ClientRect& inner, const ClientRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

const ClientRect kLayout{0, 0, kLayoutRight, kLayoutBottom};

// A static label's client rectangle, its size estimated from its text.
ClientRect LabelRect(const StaticLabel& l) {
  ClientRect r{l.left, l.top, test::EstimatedTextWidth(l.text, l.fontPixelHeight, l.bold), l.fontPixelHeight};
  if (l.parent) {
    r.left += EntryOf(*l.parent).left;
    r.top += EntryOf(*l.parent).top;
  }
  return r;
}

TEST(Layout, ChildrenAreOffsetByTheirGroup) {
  const std::pair<ControlId, ClientRect> cases[] = {
      // plot areas the drawings rely on
      {Bevel1, {42, 401, 255, 265}},
      {Bevel3, {449, 401, 414, 265}},
      {Bevel2, {757, 80, 224, 224}},
      // inside the groups
      {Edit4, {36, 37, 35, 21}},
      {MaskEdit2, {651, 21, 40, 21}},
      {ScrollBar5, {457, 131, 25, 199}},
      {Edit180, {966, 560, 38, 21}},
      {Button2, {914, 708, 93, 21}},
      // the table: first and last columns of both blocks
      {CheckBox1, {37, 96, 15, 15}},
      {CheckBox6, {326, 96, 15, 15}},
      {CheckBox7, {384, 96, 15, 15}},
      {CheckBox20, {384, 234, 15, 15}},
      {Edit15, {52, 93, 19, 21}},
      {Edit2, {35, 117, 27, 21}},
      {Edit10, {62, 117, 26, 21}},
      {Edit152, {400, 231, 19, 21}},
      {Edit161, {383, 343, 27, 21}},
      {Edit162, {410, 343, 26, 21}},
      // client controls
      {Edit186, {42, 669, 31, 16}},
      {Edit199, {1, 650, 40, 16}},
      {Edit202, {425, 667, 39, 16}},
      {Edit211, {380, 650, 66, 16}},
      {MaskEdit48, {599, 685, 302, 21}},
      {MaskEdit41, {832, 59, 88, 21}},
      {TrackBar1, {991, 104, 24, 197}},
      {ScrollBar2, {405, 723, 495, 12}},
      {RadioGroup3, {299, 400, 77, 233}},
  };
  for (const auto& [id, rect] : cases) EXPECT_EQ(ClientRectOf(id), rect) << ControlName(id);
  // The dispersion plot's range edits stand in the row at y 376.
  for (auto [id, left] : {std::pair{Edit173, 43}, {Edit177, 117}, {Edit167, 195}, {Edit170, 267}}) {
    EXPECT_EQ(ClientRectOf(id).left, left) << ControlName(id);
    EXPECT_EQ(ClientRectOf(id).top, 376) << ControlName(id);
  }
}

TEST(Layout, EveryControlLiesInTheLayoutAndInItsGroup) {
  for (const ControlEntry& s : Catalogue()) {
    const ClientRect r = ClientRectOf(s.id);
    EXPECT_TRUE(Inside(r, kLayout)) << ControlName(s.id) << ' ' << r;
    if (s.parent) {
      EXPECT_TRUE(Inside(r, ClientRectOf(*s.parent))) << ControlName(s.id) << ' ' << r;
    }
  }
}

TEST(Layout, EveryStaticLabelLiesInTheLayoutAndInItsGroup) {
  for (const StaticLabel& l : StaticLabels()) {
    const ClientRect r = LabelRect(l);
    EXPECT_TRUE(Inside(r, kLayout)) << l.text << ' ' << r;
    if (l.parent) {
      EXPECT_EQ(KindOf(*l.parent), ControlKind::GroupBox) << l.text;
      EXPECT_TRUE(Inside(r, ClientRectOf(*l.parent))) << l.text << ' ' << r;
    }
  }
}

TEST(Layout, NoTwoInputsOfTheTableOverlap) {
  std::vector<ControlId> inputs;
  for (const ControlEntry& s : Catalogue()) {
    if (s.parent == GroupBox4) inputs.push_back(s.id);
  }
  // 14 columns of an include box, an angle and ten frequency/uncertainty edits.
  ASSERT_EQ(inputs.size(), 14u * 12u);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    for (std::size_t j = i + 1; j < inputs.size(); ++j) {
      EXPECT_FALSE(Overlap(ClientRectOf(inputs[i]), ClientRectOf(inputs[j])))
          << ControlName(inputs[i]) << " and " << ControlName(inputs[j]);
    }
  }
}

// Controls placed directly on the window do not overlap, except where the
// layout lays them over each other on purpose: the Handy Mode group runs two
// pixels into the table's group, the coarse scale factor two into the g
// correlator, the swatches sit on the track bar's ends and the badge's labels
// on the badge. The blank masks lie beneath everything.
TEST(Layout, ClientControlsDoNotOverlapExceptByDesign) {
  const std::set<std::pair<ControlId, ControlId>> byDesign = {{GroupBox4, GroupBox5}, {MaskEdit41, MaskEdit5},
                                                              {Panel6, TrackBar1},    {Panel7, TrackBar1},
                                                              {Label92, Shape1},      {Label94, Shape1}};
  std::vector<ControlId> top;
  for (const ControlEntry& s : Catalogue()) {
    if (!s.parent && s.zOrder >= 0) top.push_back(s.id);
  }
  for (std::size_t i = 0; i < top.size(); ++i) {
    for (std::size_t j = i + 1; j < top.size(); ++j) {
      const ControlId a = top[i];
      const ControlId b = top[j];
      if (byDesign.count({a, b}) || byDesign.count({b, a})) continue;
      EXPECT_FALSE(Overlap(ClientRectOf(a), ClientRectOf(b))) << ControlName(a) << " and " << ControlName(b);
    }
  }
}

// No caption runs into a control it is not meant to cover. Group boxes
// contain their captions and the masks lie beneath them. By design "fine"
// touches the red swatch at the track bar's foot by one row, and the "c11",
// "c12" captions of the substrate sliders their sliders' foot.
TEST(Layout, StaticLabelsStayClearOfControls) {
  const std::set<std::pair<std::string, ControlId>> byDesign = {
      {"fine", Panel6}, {"c11", ScrollBar5}, {"c12", ScrollBar6}};
  for (const StaticLabel& l : StaticLabels()) {
    const ClientRect r = LabelRect(l);
    for (const ControlEntry& s : Catalogue()) {
      if (KindOf(s.id) == ControlKind::GroupBox || s.zOrder < 0) continue;
      if (byDesign.count({l.text, s.id})) continue;
      EXPECT_FALSE(Overlap(r, ClientRectOf(s.id))) << '"' << l.text << "\" and " << ControlName(s.id);
    }
  }
}

TEST(Layout, StaticLabelsDoNotOverlapEachOther) {
  const auto& labels = StaticLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(Overlap(LabelRect(labels[i]), LabelRect(labels[j])))
          << '"' << labels[i].text << "\" and \"" << labels[j].text << '"';
    }
  }
}

TEST(Layout, MapLabelsRunAlongTheMapEdges) {
  const ClientRect map = ClientRectOf(Bevel2);
  const ControlId xLabels[] = {Edit224, Edit225, Edit226, Edit227, Edit228, Edit229};
  const ControlId yLabels[] = {Edit223, Edit222, Edit221, Edit220, Edit219, Edit218};
  for (int k = 0; k < 6; ++k) {
    const ClientRect x = ClientRectOf(xLabels[k]);
    EXPECT_EQ(x.top, 310) << ControlName(xLabels[k]);
    EXPECT_GE(x.left, map.left) << ControlName(xLabels[k]);
    EXPECT_LT(x.left, map.left + map.width) << ControlName(xLabels[k]);
    const ClientRect y = ClientRectOf(yLabels[k]);
    EXPECT_EQ(y.left, 728) << ControlName(yLabels[k]);
    EXPECT_LE(y.left + y.width, map.left) << ControlName(yLabels[k]);
    EXPECT_GE(y.top, map.top) << ControlName(yLabels[k]);
    EXPECT_LE(y.top + y.height, map.top + map.height) << ControlName(yLabels[k]);
    if (k > 0) {
      EXPECT_GT(x.left, ClientRectOf(xLabels[k - 1]).left) << "x labels run left to right";
      EXPECT_LT(y.top, ClientRectOf(yLabels[k - 1]).top) << "y labels run bottom to top";
    }
  }
}

TEST(Layout, TableHasRowAndColumnLabelsForBothBlocks) {
  std::multiset<std::string> texts;
  for (const StaticLabel& l : StaticLabels()) {
    if (l.parent == GroupBox4) texts.insert(l.text);
  }
  for (const char* row : {"Angle", "R", "S_1", "S_2", "S_3", "S_4"}) EXPECT_EQ(texts.count(row), 2u) << row;
  for (int c = 1; c <= 14; ++c) {
    std::string column("A");  // appended: g++ 12 -O3 warns falsely on "A" + to_string
    column.append(std::to_string(c));
    EXPECT_EQ(texts.count(column), 1u) << c;
  }
  EXPECT_EQ(texts.count("+/-"), 14u);
}

}  // namespace
}  // namespace bls::test
