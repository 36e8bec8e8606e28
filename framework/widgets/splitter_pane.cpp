/*
 * Holds a splitter's first pane to the size kept in the user settings. Load fills size_ and
 * minimum_, the first Show event seen by eventFilter turns size_ into real pane sizes, and Save
 * writes both values back. Load therefore has to come before the splitter is first shown: placed_
 * lets the sizes be given once, and a later Load changes only the minimum.
 */
#include "framework/widgets/splitter_pane.h"

#include <QEvent>
#include <QSplitter>
#include <algorithm>

#include "platform/profile_string.h"

namespace qor {

CSplitterPane::CSplitterPane(QSplitter* splitter, std::string section, std::string keyPrefix,
                             int defaultSize)
    : QObject(splitter),
      splitter_(splitter),
      section_(std::move(section)),
      keyPrefix_(std::move(keyPrefix)),
      size_(defaultSize) {
  splitter_->installEventFilter(this);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { moved_ = true; });
}

void CSplitterPane::Load(const std::string& settings) {
  size_ = ReadProfileInt(section_, keyPrefix_ + "Cur", size_, settings);
  minimum_ = ReadProfileInt(section_, keyPrefix_ + "Min", 0, settings);
  if (QWidget* pane = splitter_->widget(0)) {
    const int minimum = std::max(0, minimum_);
    splitter_->orientation() == Qt::Horizontal ? pane->setMinimumWidth(minimum)
                                               : pane->setMinimumHeight(minimum);
  }
}

void CSplitterPane::Save(const std::string& settings) const {
  WriteProfileInt(section_, keyPrefix_ + "Cur", moved_ ? splitter_->sizes().value(0) : size_, settings);
  WriteProfileInt(section_, keyPrefix_ + "Min", minimum_, settings);
}

bool CSplitterPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == splitter_ && event->type() == QEvent::Show && !placed_) {
    placed_ = true;
    const int room = splitter_->orientation() == Qt::Horizontal ? splitter_->width() : splitter_->height();
    // The second pane gets what is left: a width of 500 with a handle of 5 and size_ 200 gives
    // 295. A stored size larger than the room would make that negative, so it is held at 1 or
    // more.
    splitter_->setSizes({size_, std::max(1, room - splitter_->handleWidth() - size_)});
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qor
