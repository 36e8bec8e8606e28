/*
 * Sends real mouse and focus input to an item view, activating its window first because a widget
 * has the keyboard focus only in the active window.
 */
#include "support/row_click.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qor::test {
namespace {

void Activate(QAbstractItemView& view) {
  QWidget* window = view.window();
  window->show();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace

void ClickRow(QAbstractItemView& view, int row) {
  Activate(view);
  const QModelIndex index = view.model()->index(row, 0);
  // Scrolling comes before the rectangle is taken: visualRect is in viewport coordinates, and a
  // row out of sight would put the click outside.
  view.scrollTo(index);
  const QRect rect = view.visualRect(index);
  ASSERT_TRUE(rect.isValid()) << "row " << row << " is not shown";
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void TabInto(QAbstractItemView& view) {
  Activate(view);
  view.setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(view.hasFocus());
}

}  // namespace qor::test
