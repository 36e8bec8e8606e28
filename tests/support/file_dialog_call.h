#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace qor::test {

// Makes the call; a file dialog that it opens is handed to action, which must close it.
// Returns whether a dialog opened.
inline bool CallWithFileDialog(const std::function<void()>& call,
                               const std::function<void(QFileDialog*)>& action) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      poll.stop();
      seen = true;
      action(dialog);
    }
  });
  poll.start(10);
  call();  // runs the dialog's own event loop while it is open
  return seen;
}

// Types path as the file name, as a user would: selectFile takes a path outside the
// dialog's folder only once the folder's listing has come in.
inline void TypeFileName(QFileDialog* dialog, const QString& path) {
  if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    name->setText(path);
  } else {
    dialog->selectFile(path);
  }
}

}  // namespace qor::test
