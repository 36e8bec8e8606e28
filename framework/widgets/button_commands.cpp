/*
 * Ties form buttons to actions: a frame command clicks its button, and an edit button calls the
 * clipboard slot of its text control. Both use the objectName as the decimal control id, which
 * DialogButton sets.
 */
#include "framework/widgets/button_commands.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/qor_frame.h"

namespace qor {
namespace {

struct EditButtonText {
  EditAction action;
  const char* text;
};
constexpr std::array<EditButtonText, 3> kEditButtons = {{
    {EditAction::kCut, "切取り"}, {EditAction::kCopy, "コピー"}, {EditAction::kPaste, "貼付"},
}};

}  // namespace

void AddButtonCommands(CQorFrame& frame, std::initializer_list<QPushButton*> buttons) {
  for (QPushButton* button : buttons) {
    if (!button) continue;
    // The id is parsed back from the objectName; toInt gives 0 for a name that is not a number, so
    // set the name before this call.
    QObject::connect(frame.AddCommand(button->objectName().toInt(), button->text()),
                     &QAction::triggered, button, &QPushButton::click);
  }
}

QPushButton* EditButton(QWidget* parent, int id, EditAction action, QPlainTextEdit* edit) {
  QString text;
  for (const EditButtonText& entry : kEditButtons) {
    if (entry.action == action) text = QString::fromUtf8(entry.text);
  }
  QPushButton* button = DialogButton(parent, id, text);
  // With edit as the context object, the connection ends when edit is destroyed, so the captured
  // pointer is not used afterwards.
  QObject::connect(button, &QPushButton::clicked, edit, [edit, action] {
    switch (action) {
      case EditAction::kCut: edit->cut(); break;
      case EditAction::kCopy: edit->copy(); break;
      case EditAction::kPaste: edit->paste(); break;
    }
  });
  return button;
}

}  // namespace qor
