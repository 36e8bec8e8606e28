/*
 * Builds edits and buttons as children of their dialog, so that Qt deletes them with it, and sets
 * each control's id as its object name.
 */
#include "main/widgets/dialog_parts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/cp932_limit_validator.h"

namespace qor::dialog_parts {

QLineEdit* LimitedEdit(QDialog* dialog, const char* id, size_t maxBytes, bool password) {
  auto* edit = new QLineEdit(dialog);
  edit->setObjectName(id);
  edit->setValidator(new Cp932LimitValidator(maxBytes, edit));
  if (password) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QPushButton* Button(QDialog* dialog, const char* id, const QString& text) {
  auto* button = new QPushButton(text, dialog);
  button->setObjectName(id);
  // Push buttons in a QDialog are auto-default and would take Enter when focused; without that,
  // Enter goes to the default button.
  button->setAutoDefault(false);
  return button;
}

QPushButton* AddOkCancel(QDialog* dialog, QBoxLayout* layout) {
  // Has no parent until addLayout below hands it to the given layout.
  auto* row = new QHBoxLayout;
  QPushButton* ok = Button(dialog, "1", "OK");
  ok->setDefault(true);
  QPushButton* cancel = Button(dialog, "2", "ｷｬﾝｾﾙ");
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  return ok;
}

}  // namespace qor::dialog_parts
