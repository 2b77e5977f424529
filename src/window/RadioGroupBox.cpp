#include "window/RadioGroupBox.h"

#include <QSignalBlocker>
#include <algorithm>

namespace bls {

RadioGroupBox::RadioGroupBox(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : GroupFrame(caption, parent), columns_(std::max(columns, 1)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    group_.addButton(button, i);
    buttons_.push_back(button);
  }
  QObject::connect(&group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && selected_) selected_(id);
  });
  arrangeItems();
}

int RadioGroupBox::itemIndex() const { return group_.checkedId(); }

void RadioGroupBox::setItemIndex(int index) {
  if (index == itemIndex()) return;
  const QSignalBlocker blockGroup(&group_);
  if (index >= 0 && index < itemCount()) {
    const QSignalBlocker blockButton(item(index));
    item(index)->setChecked(true);
    return;
  }
  // An exclusive group cannot be emptied by unchecking its one checked button.
  group_.setExclusive(false);
  for (QRadioButton* button : buttons_) {
    const QSignalBlocker blockButton(button);
    button->setChecked(false);
  }
  group_.setExclusive(true);
}

void RadioGroupBox::resizeEvent(QResizeEvent* event) {
  GroupFrame::resizeEvent(event);
  arrangeItems();
}

// Every item gets an equal cell below the caption; the rows share what is
// left of the height and the spare pixels go half above the first row.
void RadioGroupBox::arrangeItems() {
  const int count = itemCount();
  if (count == 0) return;
  const int rows = (count + columns_ - 1) / columns_;
  const int columnWidth = (width() - 10) / columns_;
  const int usable = std::max(height() - captionHeight() - 5, rows);
  const int rowHeight = usable / rows;
  const int firstTop = captionHeight() + 1 + (usable % rows) / 2;
  for (int i = 0; i < count; ++i) {
    const int column = i / rows;
    const int row = i % rows;
    item(i)->setGeometry(8 + column * columnWidth, firstTop + row * rowHeight, columnWidth, rowHeight);
  }
}

}  // namespace bls
