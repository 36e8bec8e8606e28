/*
 * Edits a rectangle as four text fields, with MenuRectForm converting between numbers and text.
 * The constructor fills the fields from one form; OK reads them into a fresh form and checks it.
 * Until a check succeeds, Rect() keeps returning the rectangle the dialog was opened with.
 */
#include "main/widgets/menu_rect_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "framework/widgets/dialog_kit.h"
#include "main/menu_rect_form.h"
#include "platform/message_box.h"

namespace qor {
namespace {

constexpr size_t kNumberBytes = 10;

}  // namespace

MenuRectDialog::MenuRectDialog(const QString& title, const LauncherEntry::Rect& rect, QWidget* parent)
    : QDialog(parent), rect_(rect) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle("ＭＯＲＵＫＡ　メニュー設定");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PlainLabel(title, this, kTitleLabel));
  MenuRectForm form;
  form.Set(rect);
  auto* rows = new QFormLayout;
  // Each row holds the address of a member pointer, so the loop can create the edit and store it
  // in that member. The text references stay valid because form lives until the constructor ends.
  const struct {
    QLineEdit** edit;
    int id;
    const char* label;
    const std::string& text;
  } edits[] = {
      {&left_, MenuRectForm::kLeftId, "LEFT", form.left},
      {&top_, MenuRectForm::kTopId, "TOP", form.top},
      {&right_, MenuRectForm::kRightId, "RIGHT", form.right},
      {&bottom_, MenuRectForm::kBottomId, "BOTTOM", form.bottom},
  };
  for (const auto& e : edits) {
    *e.edit = LimitedEdit(this, e.id, kNumberBytes);
    (*e.edit)->setText(QString::fromStdString(e.text));
    rows->addRow(e.label, *e.edit);
  }
  layout->addLayout(rows);
  AddDialogButtons(this, layout);
}

QLineEdit* MenuRectDialog::EditOf(int controlId) const {
  const std::pair<int, QLineEdit*> edits[] = {
      {MenuRectForm::kLeftId, left_}, {MenuRectForm::kTopId, top_},
      {MenuRectForm::kRightId, right_}, {MenuRectForm::kBottomId, bottom_},
  };
  for (const auto& [id, edit] : edits) {
    if (id == controlId) return edit;
  }
  // An id that belongs to none of the four fields makes accept leave the focus alone.
  return nullptr;
}

void MenuRectDialog::accept() {
  MenuRectForm form;
  form.left = left_->text().toStdString();
  form.top = top_->text().toStdString();
  form.right = right_->text().toStdString();
  form.bottom = bottom_->text().toStdString();
  const auto checked = form.Check();
  // The check yields either a failure or a rectangle. After a failure the field it names gets the
  // focus with its text selected, ready to be overtyped, and the dialog stays open.
  if (const auto* failure = std::get_if<MenuRectForm::Failure>(&checked)) {
    ShowAppMessage(failure->message, MessageButtons::kOk, MessageIcon::kWarning);
    if (QLineEdit* edit = EditOf(failure->controlId)) {
      edit->setFocus();
      edit->selectAll();
    }
    return;
  }
  rect_ = std::get<LauncherEntry::Rect>(checked);
  QDialog::accept();
}

}  // namespace qor
