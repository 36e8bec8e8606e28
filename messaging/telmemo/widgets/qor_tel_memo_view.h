#pragma once

#include <QWidget>

#include "framework/widgets/qor_view.h"
#include "messaging/telmemo/common/tel_memo_buttons.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qor {

class CQorFrame;
class CQorTelMemoDoc;
class CUserListBox;

// The telephone memo form: recipients, the caller with the caller list, the telephone
// number, what the caller asked for and the memo text. A send that reached everyone
// closes the window; otherwise it stays open and says who was not reached.
class CQorTelMemoView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Control : int {
    kDialogId = 101,
    kRecipientList = 1119,
    kSend = 1000,
    kCancel = 1008,
    kCallBack = 1126,
    kTelNumber = 1133,
    kWillCallAgain = 1127,
    kHasMessage = 1128,
    kMemoText = 1138,
    kHonorific = 1150,
    kOpenedTime = 1120,
    kOwnName = 1135,
    kCut = 1005,
    kPaste = 1007,
    kCopy = 1006,
    kCaller = 1121,
    kRegister = 1009,
    kDelete = 1010,
  };
  enum Command : int { kIdSend = 32771 };

  CQorTelMemoView(CQorFrame* frame, CQorTelMemoDoc* document);
  ~CQorTelMemoView() override;

  void OnInitialUpdate() override;

 private:
  void AddCommands();
  void FillCallerList();
  QString CallerText() const;
  void OnCallerEdited();
  void OnCallerChosen();
  void OnRecipientsChanged();
  void OnRegister();
  void OnDelete();
  void TellListNotWritten();
  void OnSend();
  void ApplyButtons();

  CQorFrame* frame_;
  CQorTelMemoDoc* document_;
  TelMemoButtons buttons_;
  CUserListBox* list_;
  QPushButton* send_;
  QPushButton* cancel_;
  QPushButton* register_;
  QPushButton* delete_;
  QPushButton* cut_;
  QPushButton* copy_;
  QPushButton* paste_;
  QComboBox* caller_;
  QLineEdit* telNumber_;
  QButtonGroup* requests_;
  QPlainTextEdit* memo_;
  QLabel* openedTime_ = nullptr;
  QLabel* ownName_ = nullptr;
  QAction* sendCommand_ = nullptr;
  bool sent_ = false;  // the window closes: it sends no more
};

}  // namespace qor
