#include "messaging/telmemo/widgets/qor_tel_memo_view.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>

#include "framework/command_ids.h"
#include "framework/widgets/button_commands.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/qor_frame.h"
#include "messaging/message/widgets/user_list_box.h"
#include "messaging/telmemo/widgets/qor_tel_memo_doc.h"
#include "platform/message_box.h"
#include "platform/widgets/cp932_limit_validator.h"

namespace qor {
namespace {

// The form is laid out in dialog units of its 9-point font.
QRect Dlu(int left, int top, int width, int height) {
  // Three pixels for two units, rounded down: the form of 169 x 256 units becomes 253 x 384
  // pixels.
  return QRect(left * 3 / 2, top * 3 / 2, width * 3 / 2, height * 3 / 2);
}
constexpr int kFormWidth = 169;
constexpr int kFormHeight = 256;

struct StaticText {
  int id;  // 0: no id
  const char* text;
  QRect place;
};

struct RequestButton {
  int id;
  TelRequest request;
  QRect place;
};

}  // namespace

CQorTelMemoView::CQorTelMemoView(CQorFrame* frame, CQorTelMemoDoc* document)
    : frame_(frame), document_(document), requests_(new QButtonGroup(this)) {
  setObjectName(QString::number(kDialogId));
  setFixedSize(Dlu(0, 0, kFormWidth, kFormHeight).size());
  TelMemoSender& sender = document->Sender();

  // In tab order.
  list_ = new CUserListBox(sender.Recipients(), kRecipientList, this);
  list_->setGeometry(Dlu(4, 4, 88, 44));
  send_ = DialogButton(this, kSend, QStringLiteral("送信"));
  send_->setDefault(true);
  send_->setGeometry(Dlu(112, 4, 50, 14));
  cancel_ = DialogButton(this, kCancel, QStringLiteral("ｷｬﾝｾﾙ"));
  cancel_->setGeometry(Dlu(112, 21, 50, 14));
  const RequestButton requestButtons[] = {
      {kCallBack, TelRequest::kCallBack, Dlu(4, 88, 96, 12)},
      {kWillCallAgain, TelRequest::kWillCallAgain, Dlu(4, 120, 78, 12)},
      {kHasMessage, TelRequest::kHasMessage, Dlu(4, 132, 74, 12)},
  };
  for (const RequestButton& r : requestButtons) {
    auto* radio = new QRadioButton(QString::fromUtf8(TelRequestText(r.request)), this);
    radio->setObjectName(QString::number(r.id));
    radio->setGeometry(r.place);
    requests_->addButton(radio, static_cast<int>(r.request));
  }
  telNumber_ = LimitedEdit(this, kTelNumber, kTelNumberBytes);
  telNumber_->setGeometry(Dlu(30, 100, 78, 15));
  // The number belongs to 電話をいただきたい: Tab reaches it from there.
  QWidget::setTabOrder(requests_->button(static_cast<int>(TelRequest::kCallBack)), telNumber_);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QString::number(kMemoText));
  memo_->setGeometry(Dlu(4, 148, 156, 90));
  const StaticText statics[] = {
      {0, "℡", Dlu(16, 104, 12, 10)},
      {kHonorific, "様", Dlu(96, 38, 9, 12)},
      {kOpenedTime, "", Dlu(4, 52, 104, 12)},
      {0, "様より", Dlu(132, 72, 27, 12)},
      {0, "（受）", Dlu(40, 240, 19, 9)},
      {kOwnName, "", Dlu(64, 240, 96, 9)},
  };
  for (const StaticText& s : statics) {
    QLabel* label = PlainLabel(QString::fromUtf8(s.text), this, s.id);
    label->setGeometry(s.place);
    if (s.id == kOpenedTime) openedTime_ = label;
    if (s.id == kOwnName) ownName_ = label;
  }
  cut_ = EditButton(this, kCut, EditAction::kCut, memo_);
  cut_->setGeometry(Dlu(116, 96, 48, 16));
  paste_ = EditButton(this, kPaste, EditAction::kPaste, memo_);
  paste_->setGeometry(Dlu(116, 128, 48, 16));
  copy_ = EditButton(this, kCopy, EditAction::kCopy, memo_);
  copy_->setGeometry(Dlu(116, 112, 48, 16));
  caller_ = new QComboBox(this);
  caller_->setObjectName(QString::number(kCaller));
  caller_->setEditable(true);
  // The caller is taken as typed: completing "佐藤" to a listed "佐藤商事" would send the
  // memo under another caller's name.
  TakeTextAsTyped(caller_);
  caller_->setGeometry(Dlu(4, 68, 120, 14));
  caller_->lineEdit()->setValidator(new Cp932LimitValidator(kCallerBytes, caller_));
  register_ = DialogButton(this, kRegister, QStringLiteral("登録"));
  register_->setGeometry(Dlu(116, 48, 24, 16));
  delete_ = DialogButton(this, kDelete, QStringLiteral("削除"));
  delete_->setGeometry(Dlu(140, 48, 24, 16));

  connect(send_, &QPushButton::clicked, this, &CQorTelMemoView::OnSend);
  connect(cancel_, &QPushButton::clicked, frame_, &QWidget::close);
  connect(register_, &QPushButton::clicked, this, &CQorTelMemoView::OnRegister);
  connect(delete_, &QPushButton::clicked, this, &CQorTelMemoView::OnDelete);
  connect(caller_->lineEdit(), &QLineEdit::textEdited, this, &CQorTelMemoView::OnCallerEdited);
  connect(caller_, &QComboBox::activated, this, &CQorTelMemoView::OnCallerChosen);
  connect(list_, &CUserListBox::selectionChanged, this, &CQorTelMemoView::OnRecipientsChanged);
  AddCommands();
  ApplyButtons();
}

CQorTelMemoView::~CQorTelMemoView() = default;

void CQorTelMemoView::AddCommands() {
  // A fixed-size form without tool bar and status bar.
  frame_->ToolBar()->hide();
  frame_->statusBar()->hide();
  sendCommand_ = frame_->AddCommand(kIdSend, QStringLiteral("送信(&T)\tF5"));
  sendCommand_->setShortcut(Qt::Key_F5);
  sendCommand_->setStatusTip(QStringLiteral("電話メモの送信"));
  connect(sendCommand_, &QAction::triggered, this, &CQorTelMemoView::OnSend);
  static constexpr FrameMenuLine kMenus[] = {
      kSendMenu, {kIdSend}, {kMenuSeparator}, {kIdAppExit},
      kHelpMenu, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
  // This form's help menu spells its About command with a blank.
  frame_->Action(kIdAppAbout)->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 (&A)..."));
  AddButtonCommands(*frame_, {send_, cancel_, register_, delete_, cut_, copy_, paste_});
}

// The caller list has to be loaded before the box is filled, and the recipients before rows can be
// selected. FillCallerList keeps the text of the box, so the text is emptied after it.
// ApplyButtons comes last, as it reads both the selection and the caller text.
void CQorTelMemoView::OnInitialUpdate() {
  TelMemoSender& sender = document_->Sender();
  list_->Reload();
  document_->Callers().Load();
  FillCallerList();
  caller_->setEditText(QString());
  openedTime_->setText(QString::fromStdString(sender.OpenedTimeText()));
  ownName_->setText(QString::fromStdString(sender.OwnName()));
  list_->SelectRows(sender.InitialSelection());
  ApplyButtons();
}

// Rebuilds the items without losing what the user typed: clear() also empties the edit field, so
// the text is saved first and put back at the end.
void CQorTelMemoView::FillCallerList() {
  const QString text = caller_->currentText();
  QSignalBlocker blocker(caller_);
  caller_->clear();
  for (const std::string& entry : document_->Callers().Entries()) {
    caller_->addItem(QString::fromStdString(entry));
  }
  // Adding the first item to an empty combo box makes it the current one. Index -1 undoes that, so
  // no entry counts as chosen; it empties the edit field too, hence the text is restored after it.
  caller_->setCurrentIndex(-1);
  caller_->setEditText(text);
}

QString CQorTelMemoView::CallerText() const { return caller_->currentText(); }

// Runs on each edit by the user and tells buttons_ whether the text now matches a registered
// entry, along with the number of selected recipients.
void CQorTelMemoView::OnCallerEdited() {
  const std::string caller = CallerText().toStdString();
  buttons_.OnCallerEdited(caller, document_->Callers().IsEntry(caller),
                          list_->SelectedRows().size());
  ApplyButtons();
}

void CQorTelMemoView::OnCallerChosen() {
  buttons_.OnCallerChosen();
  ApplyButtons();
}

void CQorTelMemoView::OnRecipientsChanged() {
  buttons_.OnRecipientsChanged(list_->SelectedRows().size(), CallerText().toStdString());
  ApplyButtons();
}

void CQorTelMemoView::OnRegister() {
  // A list file that could not be changed stays as it was; the entry is offered here all
  // the same until the window closes, but the user learns that it was not kept.
  const std::string caller = CallerText().toStdString();
  if (!caller.empty() && !document_->Callers().Register(caller)) TellListNotWritten();
  FillCallerList();
  buttons_.OnCallerRegistered();
  ApplyButtons();
}

void CQorTelMemoView::OnDelete() {
  CallerList& callers = document_->Callers();
  const int index = callers.IndexOf(CallerText().toStdString());
  if (index >= 0 && !callers.Delete(index)) TellListNotWritten();
  FillCallerList();
  buttons_.OnCallerDeleted();
  ApplyButtons();
}

void CQorTelMemoView::TellListNotWritten() {
  ShowAppMessage(document_->Callers().Path() + "を書き込めませんでした。", MessageButtons::kOk,
                 MessageIcon::kWarning);
}

// Call this after every change to buttons_, which does not touch the widgets itself. The menu
// command is not taken from buttons_: it is worked out afresh from the selection and the caller
// text.
void CQorTelMemoView::ApplyButtons() {
  send_->setEnabled(buttons_.send);
  register_->setEnabled(buttons_.registerCaller);
  delete_->setEnabled(buttons_.deleteCaller);
  sendCommand_->setEnabled(
      SenderDocument::CanSend(list_->SelectedRows().size(), CallerText().toStdString()));
}

void CQorTelMemoView::OnSend() {
  // One send per window: a press that came before the close was carried out would give
  // every recipient the memo a second time.
  if (sent_) return;
  TelMemoSender& sender = document_->Sender();
  if (sender.ConfirmFlag() != 0 &&
      ShowMessage(kTelMemoQuestionCaption, kSendQuestion, MessageButtons::kOkCancel,
                  MessageIcon::kQuestion) != MessageAnswer::kOk) {
    return;
  }
  TelMemo memo;
  memo.caller = CallerText().toStdString();
  memo.telNumber = telNumber_->text().toStdString();
  memo.request = static_cast<TelRequest>(std::max(requests_->checkedId(), 0));
  memo.text = memo_->toPlainText().toStdString();
  const std::vector<int> rows = list_->SelectedRows();
  const TelMemoSendResult result = sender.SendTelMemo(memo, rows, BusWindowPoster());
  if (result.Complete()) {
    sent_ = true;
    QMetaObject::invokeMethod(frame_, &QWidget::close, Qt::QueuedConnection);
    return;
  }
  // Nothing selected: nothing was written, and there is nothing to tell.
  if (result.NothingWasSelected()) return;
  // Those who have the memo are deselected: 送信 again reaches only the others.
  list_->SelectRows(sender.Recipients().RowsWithout(rows, result.Report().ReachedNumbers()));
  ShowAppMessage(result.FailureText(), MessageButtons::kOk, MessageIcon::kWarning);
}

}  // namespace qor
