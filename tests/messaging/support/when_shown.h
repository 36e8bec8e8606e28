#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace qor::test {

// Runs drive on the visible modal dialog of type T once the event loop of the dialog about
// to open runs; the dialog is then driven as a user would (controls, buttons).
template <class T>
void WhenShown(std::function<void(T*)> drive) {
  QTimer::singleShot(0, [drive] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) {
        drive(dialog);
        return;
      }
    }
    ADD_FAILURE() << "no dialog shown";
  });
}

}  // namespace qor::test
