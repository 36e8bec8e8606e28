#pragma once

class QAbstractItemView;

namespace qor::test {

// A real left click on the middle of the row's first cell in the view's viewport, as a user
// makes it: the row becomes current before it is selected. The view's window is shown and
// made active first, so that the click also moves the focus.
void ClickRow(QAbstractItemView& view, int row);

// The view takes the focus by the Tab key's reason, in its active window.
void TabInto(QAbstractItemView& view);

}  // namespace qor::test
