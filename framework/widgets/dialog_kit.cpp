/*
 * Creates and configures the small controls that dialogs are assembled from. Controls get their
 * parent at creation, which then owns them, and carry their id as a decimal objectName.
 * AddDialogButtons builds its row from DialogButton and connects it to the dialog's accept and
 * reject.
 */
#include "framework/widgets/dialog_kit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/cp932_limit_validator.h"

namespace qor {

QLabel* PlainLabel(const QString& text, QWidget* parent, int id) {
  auto* label = new QLabel(parent);
  if (id != 0) label->setObjectName(QString::number(id));
  // Set before the text: the default format, AutoText, would render text that looks like markup as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

QLineEdit* LimitedEdit(QWidget* parent, int id, size_t maxBytes, bool password) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setValidator(new Cp932LimitValidator(maxBytes, edit));
  if (password) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

void TakeTextAsTyped(QComboBox* combo) {
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
}

QPushButton* DialogButton(QWidget* parent, int id, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  // Push buttons in a QDialog are autoDefault unless told otherwise, and would take over Enter
  // when focused.
  button->setAutoDefault(false);
  return button;
}

void PlaceControl(QWidget* control, int left, int top, int right, int bottom) {
  // Right and bottom are exclusive: left 10 and right 60 give a width of 50.
  control->setGeometry(left, top, right - left, bottom - top);
}

QPushButton* AddDialogButtons(QDialog* dialog, QBoxLayout* layout, DialogButtons buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* ok = DialogButton(dialog, kIdOk, QStringLiteral("OK"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  row->addWidget(ok);
  if (buttons == DialogButtons::kOkCancel) {
    QPushButton* cancel = DialogButton(dialog, kIdCancel, QStringLiteral("ｷｬﾝｾﾙ"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(cancel);
  }
  // The row is created without a parent; addLayout hands it to layout.
  layout->addLayout(row);
  return ok;
}

}  // namespace qor
