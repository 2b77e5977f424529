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

Layer LayerOf(const ControlSpec& spec) {
  if (spec.zOrder < 0) return Layer::Beneath;
  if (spec.zOrder > 0) return Layer::Above;
  switch (KindOf(spec.id)) {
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

QWidget* MakeEdit(const ControlSpec& spec, QWidget* parent) {
  auto* edit = new QLineEdit(Text(spec.text), parent);
  edit->setFrame(!spec.borderless);
  edit->setReadOnly(spec.readOnly);
  SetEditColors(edit, spec.background, spec.fontColor);
  edit->setCursorPosition(0);
  return edit;
}

QWidget* MakeCheckBox(const ControlSpec& spec, QWidget* parent) {
  auto* box = new QCheckBox(Text(spec.text), parent);
  box->setChecked(spec.checked);
  box->setAutoFillBackground(true);
  SetSurfaceColors(box, spec.background, spec.fontColor);
  return box;
}

QWidget* MakeRadioGroup(const ControlSpec& spec, QWidget* parent) {
  QStringList items;
  for (const std::string& item : spec.items) items << Text(item);
  auto* group = new RadioGroupBox(Text(spec.text), items, spec.columns, parent);
  group->setItemIndex(spec.itemIndex);
  SetSurfaceColors(group, spec.background, spec.fontColor);
  return group;
}

Qt::Orientation QtOrientation(Orientation orientation) {
  return orientation == Orientation::Vertical ? Qt::Vertical : Qt::Horizontal;
}

// Page size 0: the thumb keeps its smallest size, and a click beside it moves
// the position by 1 like an arrow click.
QWidget* MakeScrollBar(const ControlSpec& spec, QWidget* parent) {
  auto* bar = new QScrollBar(QtOrientation(spec.orientation), parent);
  bar->setRange(spec.minimum, spec.maximum);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setValue(spec.position);
  return bar;
}

// The track bar has its minimum at the top when it stands upright.
QWidget* MakeTrackBar(const ControlSpec& spec, QWidget* parent) {
  auto* slider = new QSlider(QtOrientation(spec.orientation), parent);
  slider->setRange(spec.minimum, spec.maximum);
  slider->setSingleStep(1);
  slider->setTickPosition(QSlider::NoTicks);
  const bool upright = spec.orientation == Orientation::Vertical;
  slider->setInvertedAppearance(upright);
  slider->setInvertedControls(upright);
  slider->setValue(spec.position);
  return slider;
}

QWidget* MakeButton(const ControlSpec& spec, QWidget* parent) {
  auto* button = new QPushButton(Text(spec.text), parent);
  button->setAutoDefault(false);
  SetSurfaceColors(button, spec.background, spec.fontColor);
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

QWidget* MakeSwatch(const ControlSpec& spec, QWidget* parent) {
  QLabel* panel = MakeLabel(Text(spec.text), spec.background, spec.fontColor, parent);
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

QWidget* MakeWidget(const ControlSpec& spec, QWidget* parent) {
  switch (KindOf(spec.id)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
      return MakeEdit(spec, parent);
    case ControlKind::CheckBox:
      return MakeCheckBox(spec, parent);
    case ControlKind::RadioGroup:
      return MakeRadioGroup(spec, parent);
    case ControlKind::ScrollBar:
      return MakeScrollBar(spec, parent);
    case ControlKind::TrackBar:
      return MakeTrackBar(spec, parent);
    case ControlKind::Button:
      return MakeButton(spec, parent);
    case ControlKind::Label:
      return MakeLabel(Text(spec.text), spec.background, spec.fontColor, parent);
    case ControlKind::Bevel:
      return MakeBevel(parent);
    case ControlKind::Panel:
      return MakeSwatch(spec, parent);
    case ControlKind::Shape:
      return new RoundedShape(ToQColor(spec.background), ToQColor(spec.background), parent);
    case ControlKind::GroupBox: {
      auto* frame = new GroupFrame(Text(spec.text), parent);
      SetSurfaceColors(frame, spec.background, spec.fontColor);
      return frame;
    }
  }
  return nullptr;
}

// A control without a size in the catalogue (an auto-sized label) takes the
// size of its text.
void Place(QWidget* widget, const ControlSpec& spec) {
  if (spec.width > 0 && spec.height > 0) {
    widget->setGeometry(spec.left, spec.top, spec.width, spec.height);
  } else {
    widget->move(spec.left, spec.top);
    widget->adjustSize();
  }
}

void BuildLayer(Layer layer, QWidget* client, ControlWidgets& widgets) {
  for (const ControlSpec& spec : Catalogue()) {
    if (LayerOf(spec) != layer) continue;
    QWidget* parent = spec.parent ? widgets[*spec.parent] : client;
    QWidget* widget = MakeWidget(spec, parent);
    widget->setObjectName(QString::fromLatin1(ControlName(spec.id)));
    widget->setFont(WindowFont(spec.fontPixelHeight, spec.bold));
    Place(widget, spec);
    widgets.set(spec.id, widget);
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
