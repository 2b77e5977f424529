// Builds every control of the catalogue, and the static captions, as widgets
// of the client area.
#pragma once

#include <QWidget>
#include <vector>

#include "form/Catalogue.h"

namespace bls {

// The widget of every control, indexed by Index(id); objectName = the control's name.
class ControlWidgets {
 public:
  QWidget* operator[](ControlId id) const { return widgets_[std::size_t(Index(id))]; }
  void set(ControlId id, QWidget* widget) { widgets_[std::size_t(Index(id))] = widget; }

 private:
  std::vector<QWidget*> widgets_ = std::vector<QWidget*>(std::size_t(kControlCount), nullptr);
};

// Controls at their catalogue defaults, group boxes holding their children,
// stacked as the catalogue's z-order asks.
ControlWidgets BuildControls(QWidget* client);

}  // namespace bls
