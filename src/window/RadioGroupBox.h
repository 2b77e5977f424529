// A radio group: a titled frame whose items are radio buttons laid out evenly
// in a given number of columns, filled column by column.
#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <vector>

#include "window/GroupFrame.h"

namespace bls {

class RadioGroupBox : public GroupFrame {
  Q_OBJECT

 public:
  RadioGroupBox(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  int itemIndex() const;
  // Selects item `index` (-1: none) without notifying.
  void setItemIndex(int index);
  // Called with the index of an item the user selected.
  void onItemSelected(std::function<void(int)> handler) { selected_ = std::move(handler); }

  QRadioButton* item(int index) const { return buttons_.at(std::size_t(index)); }
  int itemCount() const { return int(buttons_.size()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrangeItems();

  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
  int columns_;
  std::function<void(int)> selected_;
};

}  // namespace bls
