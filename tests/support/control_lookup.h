#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace qor::test {

// The control whose objectName is its control id; a missing one fails the current test.
template <class T>
T* FindControl(const QObject& window, int id) {
  T* control = window.findChild<T*>(QString::number(id));
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

}  // namespace qor::test
