/*
 * Builds the post entry's form, fills it from the document's entry and hands its content back to
 * that entry when 登録 is pressed. The constructor makes the controls and commands; OnInitialUpdate
 * has to follow, since it fills the form and lets Layout start placing controls. OnRegisterPost
 * acts on the entry's outcome: the window closes, a date field gets the focus, or the form stays
 * as it is. Two flags carry state between these steps, written_ for a finished post and
 * attachmentsChanged_ for edits to the attachment box.
 */
#include "boards/bbs/widgets/qor_bbs_add_view.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <limits>

#include "boards/bbs/widgets/qor_bbs_add_doc.h"
#include "framework/list_record.h"
#include "framework/widgets/button_commands.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "framework/widgets/wait_cursor.h"
#include "messaging/common/widgets/attachment_box.h"
#include "messaging/common/widgets/body_byte_limit.h"
#include "messaging/common/widgets/body_edit_pair.h"
#include "messaging/common/window_poster.h"
#include "platform/message_box.h"
#include "platform/window_registry.h"

namespace qor {
namespace {

// The limit leaves the last byte of the record's title field free.
constexpr size_t kTitleBytes = ListRecord::kTitleWidth - 1;

// The post entry's attachment box: source paths first, 削除 only for a selected line, and
// a cancelled title dialog keeps what was typed.
constexpr AttachmentBoxOptions kBoxOptions{AttachmentDisplay::kPaths, true, true};

// The labels keep their template places.
struct FormLabel {
  const char* text;
  int left, top;
};
constexpr FormLabel kLabels[] = {
    {"表題", 5, 33}, {"期限", 5, 63}, {"年", 84, 63}, {"月", 154, 63}, {"日", 224, 63},
    {"添付", 5, 93},
};

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

CQorBbsAddView::CQorBbsAddView(CQorFrame* frame, CQorBbsAddDoc* document)
    : frame_(frame), document_(document) {
  setObjectName(QStringLiteral("101"));
  for (const FormLabel& label : kLabels) {
    PlainLabel(QString::fromUtf8(label.text), this)->setGeometry(label.left, label.top, 38, 20);
  }
  boardName_ = PlainLabel(QString(), this, kBoardName);
  title_ = LimitedEdit(this, kTitle, kTitleBytes);
  year_ = LimitedEdit(this, kYear, 4);
  month_ = LimitedEdit(this, kMonth, 2);
  day_ = LimitedEdit(this, kDay, 2);
  important_ = new QCheckBox(QStringLiteral("重要"), this);
  important_->setObjectName(QString::number(kImportant));
  important_->setGeometry(245, 62, 60, 20);
  box_ = new CAttachmentBox(this, kBoxOptions);
  body_ = new CBodyEditPair(this);
  connect(title_, &QLineEdit::textChanged, this, &CQorBbsAddView::UpdateRegisterCommand);

  // 登録, a separator, then the frame's own buttons; no menu item.
  QAction* registerPost = frame_->AddCommand(kIdRegisterPost, QStringLiteral("登録"));
  QToolBar* bar = frame_->ToolBar();
  // Both insertions go before the action that was first until now, which gives 登録, separator, old
  // buttons. On an empty bar first is null and both are appended.
  QAction* first = bar->actions().isEmpty() ? nullptr : bar->actions().first();
  bar->insertAction(first, registerPost);
  bar->insertSeparator(first);
  connect(registerPost, &QAction::triggered, this, &CQorBbsAddView::OnRegisterPost);
  frame_->AddIdlePrintButton();
  // The form's buttons are commands of the frame too, as a posted WM_COMMAND reaches them.
  AddButtonCommands(*frame_, {box_->AddButton(), box_->RemoveButton(), box_->ToggleButton(),
                              body_->LoadButton(), body_->CutButton(), body_->CopyButton(),
                              body_->PasteButton(), body_->WrapSwitchButton()});
  // The title is still empty and has sent no textChanged, so the command's first state is set by
  // hand.
  UpdateRegisterCommand();
}

CQorBbsAddView::~CQorBbsAddView() = default;

void CQorBbsAddView::OnInitialUpdate() {
  // Layout ignores every resize that comes before this; the call at the end of this method makes
  // up for them.
  layoutReady_ = true;
  PostEntry& entry = document_->Entry();
  entry.InitialUpdate();
  boardName_->setText(Q(entry.BoardName()));
  ShowForm(entry.Form());
  // A body has no length limit, but what cannot be stored is refused as it is typed. Set
  // after the stored body is shown, which stays as it was read.
  for (CTextFileEdit* edit : body_->Edits()) {
    new BodyByteLimit(*edit, std::numeric_limits<size_t>::max());
  }
  // Only what the user adds or removes from now on changes the stored attachments.
  connect(box_, &CAttachmentBox::AttachmentsChanged, this, [this] { attachmentsChanged_ = true; });
  Layout();
}

void CQorBbsAddView::ShowForm(const PostForm& form) {
  // A stored title fires textChanged here, which enables 登録 without a further call.
  title_->setText(Q(form.title));
  year_->setText(Q(form.year));
  month_->setText(Q(form.month));
  day_->setText(Q(form.day));
  important_->setChecked(form.important);
  body_->Wrapped()->setPlainText(Q(form.body));
  for (const AttachmentRecord& attachment : form.attachments) {
    box_->AddAttachment(attachment);
  }
}

// The date fields are taken as typed. RegisterPost judges them and names the bad one in
// outcome.field.
PostForm CQorBbsAddView::TakeForm() const {
  PostForm form;
  form.title = S(title_->text());
  form.year = S(year_->text());
  form.month = S(month_->text());
  form.day = S(day_->text());
  form.important = important_->isChecked();
  // The user may have switched wrapping since ShowForm filled the wrapped edit, so the text comes
  // from whichever edit is visible.
  form.body = S(VisibleBodyEdit()->toPlainText());
  form.attachments = box_->Attachments();
  return form;
}

CTextFileEdit* CQorBbsAddView::VisibleBodyEdit() const { return body_->Visible(); }

void CQorBbsAddView::UpdateRegisterCommand() {
  frame_->Action(kIdRegisterPost)->setEnabled(!title_->text().isEmpty());
}

void CQorBbsAddView::OnRegisterPost() {
  // The window closes only after this handler has returned, so written_ keeps a second press in
  // between from registering the post twice.
  if (written_ || title_->text().isEmpty()) return;
  // Any answer but OK leaves the form open with nothing written. A body of blanks or line ends
  // alone is not empty here and raises no question.
  if (document_->AddCheck() && VisibleBodyEdit()->toPlainText().isEmpty() &&
      ShowMessage(std::string(document_->Program().title), kEmptyBodyQuestion, MessageButtons::kOkCancel,
                  MessageIcon::kQuestion) != MessageAnswer::kOk) {
    return;
  }
  PostEntry::Outcome outcome;
  {
    // The block limits the wait cursor to the write itself, so it is gone before the outcome is
    // handled.
    WaitCursor wait;
    outcome = document_->Entry().RegisterPost(TakeForm(), attachmentsChanged_, BusWindowPoster());
  }
  switch (outcome.result) {
    case PostEntry::Result::kWritten:
      written_ = true;
      CloseFrame();
      break;
    case PostEntry::Result::kInvalid: {
      using F = PostExpiry::Field;
      // Any field other than month or day leads to the year edit. Its text is selected so that
      // typing replaces the rejected value.
      QLineEdit* edit = outcome.field == F::kMonth ? month_ : outcome.field == F::kDay ? day_ : year_;
      edit->setFocus();
      edit->selectAll();
      break;
    }
    // written_ stays false and the form keeps its content, so the user can press 登録 again.
    case PostEntry::Result::kFailed:
      break;
  }
}

void CQorBbsAddView::CloseFrame() {
  // Posted, as the frame's other closes arrive; without a bus the frame closes after the
  // handler.
  if (const WindowHandle own = frame_->Handle(); own != 0) {
    PostWindowMessage(own, WM_SYSCOMMAND, SC_CLOSE);
  } else {
    QMetaObject::invokeMethod(frame_, &QWidget::close, Qt::QueuedConnection);
  }
}

void CQorBbsAddView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void CQorBbsAddView::Layout() {
  if (!layoutReady_) return;
  const int w = width();
  const int h = height();
  // These are left, top, right and bottom edges, unlike the width and height given to setGeometry
  // for the labels. At a width of 400 the title runs from 45 to 334 and the button column from 339
  // to 395.
  PlaceControl(boardName_, 45, 10, w - 66, 25);
  PlaceControl(title_, 45, 30, w - 66, 55);
  PlaceControl(year_, 45, 60, 80, 85);
  PlaceControl(month_, 115, 60, 150, 85);
  PlaceControl(day_, 185, 60, 220, 85);
  PlaceControl(box_->ListBox(), 45, 90, w - 66, 144);
  QWidget* boxButtons[] = {box_->AddButton(), box_->RemoveButton(), box_->ToggleButton()};
  // The buttons are 18 high without gaps: the third runs from 126 to 144 and ends level with the
  // list box.
  for (int k = 0; k < 3; ++k) PlaceControl(boxButtons[k], w - 61, 90 + 18 * k, w - 5, 108 + 18 * k);
  body_->Place(5, 149, w - 66, h - 5);
  const std::array<QPushButton*, 4> editButtons = body_->EditButtons();
  for (int k = 0; k < 4; ++k) PlaceControl(editButtons[k], w - 61, 149 + 18 * k, w - 5, 167 + 18 * k);
  // The fourth edit button ends at 149 + 18 * 4 = 221, where this one starts; a change to the
  // number or height of those buttons must move it too.
  PlaceControl(body_->WrapSwitchButton(), w - 61, 221, w - 5, 239);
}

}  // namespace qor
