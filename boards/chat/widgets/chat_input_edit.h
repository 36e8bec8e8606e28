#pragma once

#include <QPlainTextEdit>

namespace qor {

// The input field of the conversation view: Enter sends (command 1003) instead of
// starting a new line.
class CChatInputEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr size_t kMaxBytes = 511;

  explicit CChatInputEdit(QWidget* parent = nullptr);

 signals:
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace qor
