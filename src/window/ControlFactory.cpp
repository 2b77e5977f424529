#include "window/ControlFactory.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "window/GroupFrame.h"
#include "window/Look.h"
#include "window/RadioGroupBox.h"
#include "window/RoundedShape.h"

namespace bls {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Stacking from the bottom: the blank masks around the map (which the map's
// axis labels overlap), the group frames, bevels and shapes, captions (the
// badge's texts lie on its shape), the other controls, and the few controls
// the catalogue lifts above them (the swatches on the track bar's ends).
enum class Layer { Beneath, Frame, Graphic, Caption, Control, Above };

Layer LayerOf(const ControlEntry& entry) {
  if (entry.zOrder < 0) return Layer::Beneath;
  if (entry.zOrder > 0) return Layer::Above;
  switch (KindOf(entry.id)) {
    case ControlKind::GroupBox:
      return Layer::Frame;
    case ControlKind::Bevel:
    case ControlKind::Shape:
      return Layer::Graphic;
    case ControlKind::Label:
      return Layer::Caption;
    default:
      return Layer::Control;
  }
}

QWidget* MakeEdit(const ControlEntry& entry, QWidget* parent) {
  auto* edit = new QLineEdit(Text(entry.text), parent);
  edit->setFrame(!entry.borderless);
  edit->setReadOnly(entry.readOnly);
  SetEditColors(edit, entry.background, entry.fontColor);
  edit->setCursorPosition(0);
  return edit;
}

QWidget* MakeCheckBox(const ControlEntry& entry, QWidget* parent) {
  auto* box = new QCheckBox(Text(entry.text), parent);
  box->setChecked(entry.checked);
  box->setAutoFillBackground(true);
  SetSurfaceColors(box, entry.background, entry.fontColor);
  return box;
}

QWidget* MakeRadioGroup(const ControlEntry& entry, QWidget* parent) {
  QStringList items;
  for (const std::string& item : entry.items) items << Text(item);
  auto* group = new RadioGroupBox(Text(entry.text), items, entry.columns, parent);
  group->setItemIndex(entry.itemIndex);
  SetSurfaceColors(group, entry.background, entry.fontColor);
  return group;
}

Qt::Orientation QtOrientation(Orientation orientation) {
  return orientation == Orientation::Vertical ? Qt::Vertical : Qt::Horizontal;
}

// Page size 0: the thumb keeps its smallest size, and a click beside it moves
// the position by 1 like an arrow click.
QWidget* MakeScrollBar(const ControlEntry& entry, QWidget* parent) {
  auto* bar = new QScrollBar(QtOrientation(entry.orientation), parent);
  bar->setRange(entry.minimum, entry.maximum);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setValue(entry.position);
  return bar;
}

// The track bar has its minimum at the top when it stands upright.
QWidget* MakeTrackBar(const ControlEntry& entry, QWidget* parent) {
  auto* slider = new QSlider(QtOrientation(entry.orientation), parent);
  slider->setRange(entry.minimum, entry.maximum);
  slider->setSingleStep(1);
  slider->setTickPosition(QSlider::NoTicks);
  const bool upright = entry.orientation == Orientation::Vertical;
  slider->setInvertedAppearance(upright);
  slider->setInvertedControls(upright);
  slider->setValue(entry.position);
  return slider;
}

QWidget* MakeButton(const ControlEntry& entry, QWidget* parent) {
  auto* button = new QPushButton(Text(entry.text), parent);
  button->setAutoDefault(false);
  SetSurfaceColors(button, entry.background, entry.fontColor);
  return button;
}

// Centred vertically: a face with a taller line box than the layout's label
// height keeps its capitals and descenders inside the label.
QLabel* MakeLabel(const QString& text, Rgb background, Rgb color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setMargin(0);
  label->setAutoFillBackground(true);
  SetSurfaceColors(label, background, color);
  return label;
}

QWidget* MakeSwatch(const ControlEntry& entry, QWidget* parent) {
  QLabel* panel = MakeLabel(Text(entry.text), entry.background, entry.fontColor, parent);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

// The plot areas' bevels belong to the canvas (the refresh draws them), so the
// control itself paints nothing and lets the canvas show through.
QWidget* MakeBevel(QWidget* parent) {
  auto* bevel = new QWidget(parent);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  return bevel;
}

QWidget* MakeWidget(const ControlEntry& entry, QWidget* parent) {
  switch (KindOf(entry.id)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
      return MakeEdit(entry, parent);
    case ControlKind::CheckBox:
      return MakeCheckBox(entry, parent);
    case ControlKind::RadioGroup:
      return MakeRadioGroup(entry, parent);
    case ControlKind::ScrollBar:
      return MakeScrollBar(entry, parent);
    case ControlKind::TrackBar:
      return MakeTrackBar(entry, parent);
    case ControlKind::Button:
      return MakeButton(entry, parent);
    case ControlKind::Label:
      return MakeLabel(Text(entry.text), entry.background, entry.fontColor, parent);
    case ControlKind::Bevel:
      return MakeBevel(parent);
    case ControlKind::Panel:
      return MakeSwatch(entry, parent);
    case ControlKind::Shape:
      return new RoundedShape(ToQColor(entry.background), ToQColor(entry.background), parent);
    case ControlKind::GroupBox: {
      auto* frame = new GroupFrame(Text(entry.text), parent);
      SetSurfaceColors(frame, entry.background, entry.fontColor);
      return frame;
    }
  }
  return nullptr;
}

// A control without a size in the catalogue (an auto-sized label) takes the
// size of its text.
void Place(QWidget* widget, const ControlEntry& entry) {
  if (entry.width > 0 && entry.height > 0) {
    widget->setGeometry(entry.left, entry.top, entry.width, entry.height);
  } else {
    widget->move(entry.left, entry.top);
    widget->adjustSize();
  }
}

void BuildLayer(Layer layer, QWidget* client, ControlWidgets& widgets) {
  for (const ControlEntry& entry : Catalogue()) {
    if (LayerOf(entry) != layer) continue;
    QWidget* parent = entry.parent ? widgets[*entry.parent] : client;
    QWidget* widget = MakeWidget(entry, parent);
    widget->setObjectName(QString::fromLatin1(ControlName(entry.id)));
    widget->setFont(WindowFont(entry.fontPixelHeight, entry.bold));
    Place(widget, entry);
    widgets.set(entry.id, widget);
  }
}

void BuildStaticLabels(QWidget* client, const ControlWidgets& widgets) {
  for (const StaticLabel& caption : StaticLabels()) {
    QWidget* parent = caption.parent ? widgets[*caption.parent] : client;
    QLabel* label = MakeLabel(Text(caption.text), clSilver, caption.color, parent);
    // Neighbouring captions of the table touch; none may blank another's text.
    label->setAutoFillBackground(false);
    label->setFont(WindowFont(caption.fontPixelHeight, caption.bold));
    label->move(caption.left, caption.top);
    label->adjustSize();
  }
}

}  // namespace

ControlWidgets BuildControls(QWidget* client) {
  ControlWidgets widgets;
  BuildLayer(Layer::Beneath, client, widgets);
  BuildLayer(Layer::Frame, client, widgets);
  BuildLayer(Layer::Graphic, client, widgets);
  BuildLayer(Layer::Caption, client, widgets);
  BuildStaticLabels(client, widgets);
  BuildLayer(Layer::Control, client, widgets);
  BuildLayer(Layer::Above, client, widgets);
  return widgets;
}

}  // namespace bls
