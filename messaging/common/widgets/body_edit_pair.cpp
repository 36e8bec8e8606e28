#include "messaging/common/widgets/body_edit_pair.h"

#include <QPushButton>

#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/text_file_edit.h"
#include "messaging/common/widgets/file_open_dialog.h"

namespace qor {
namespace {

CTextFileEdit* BodyEditControl(QWidget* form, int id, bool wraps) {
  auto* edit = new CTextFileEdit(form);
  edit->setObjectName(QString::number(id));
  edit->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  return edit;
}

}  // namespace

CBodyEditPair::CBodyEditPair(QWidget* form)
    : QObject(form),
      form_(form),
      wrapped_(BodyEditControl(form, kWrappedBody, true)),
      unwrapped_(BodyEditControl(form, kUnwrappedBody, false)),
      load_(DialogButton(form, kLoad, "読込")),
      cut_(DialogButton(form, kCut, "切取り")),
      copy_(DialogButton(form, kCopy, "コピー")),
      paste_(DialogButton(form, kPaste, "貼付")),
      wrapSwitch_(DialogButton(form, kWrapSwitch, "折返し")) {
  unwrapped_->hide();
  connect(load_, &QPushButton::clicked, this, &CBodyEditPair::OnLoadFile);
  connect(cut_, &QPushButton::clicked, this, [this] { Visible()->cut(); });
  connect(copy_, &QPushButton::clicked, this, [this] { Visible()->copy(); });
  connect(paste_, &QPushButton::clicked, this, [this] { Visible()->paste(); });
  connect(wrapSwitch_, &QPushButton::clicked, this, &CBodyEditPair::OnWrapSwitch);
}

CTextFileEdit* CBodyEditPair::Visible() const {
  return wrapped_->isHidden() ? unwrapped_ : wrapped_;
}

void CBodyEditPair::Place(int left, int top, int right, int bottom) const {
  for (CTextFileEdit* edit : Edits()) PlaceControl(edit, left, top, right, bottom);
}

void CBodyEditPair::OnLoadFile() {
  if (const std::optional<std::string> path = ChooseFileToOpen(form_, kLoadTitle, kLoadFilter)) {
    Visible()->LoadTextIntoEdit(*path, 0, true);
  }
}

void CBodyEditPair::OnWrapSwitch() {
  CTextFileEdit* shown = Visible();
  CTextFileEdit* other = shown == wrapped_ ? unwrapped_ : wrapped_;
  other->setPlainText(shown->toPlainText());
  other->show();
  shown->hide();
  emit visibleEditChanged();
}

}  // namespace qor
